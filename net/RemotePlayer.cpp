/*
 * Turns the other device's match messages into actions of the local opponent. StartServe raises
 * serve, and while it is up Hit launches the stroke through HitServe; otherwise it goes through
 * HitBall. Both Hit and OnOtherPlayerHitBall lower it again, so later strokes count as rally
 * strokes.
 */
#include "net/RemotePlayer.h"

#include <sstream>

#include "engine/Log.h"
#include "net/MatchMessages.h"
#include "physics/Ball.h"
#include "physics/FlightInterpolator.h"
#include "physics/TransformInterpolator.h"

namespace {
const glm::vec4 kTrailWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kJumpHang = 0.1f;

std::string Vec(const glm::vec3& v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}
}  // namespace

void RemotePlayer::Init(PlayerMatchLink* m, int tag, int side, int shoeIndex, int racketIndex, int look) {
    PlayerBase::Init(m, tag, side);
    SetShoe(shoeIndex, true);
    SetRacket(racketIndex, true);
    lookIndex = look;
}

void RemotePlayer::StartServe(Ball* serveBall) {
    serve = true;
    PlayerBase::StartServe(serveBall);
    remotePlayerCanCompleteSwing = false;
    // The serve start placed it at once; it is ready there.
    walkingToServe_ = false;
    readyToTakeServe = true;
    if (display) display->SetBallTrailColor(kTrailWhite);
}

void RemotePlayer::Update() {
    if (walkingToServe_ && moveInterpolator && !moveInterpolator->moving) {
        walkingToServe_ = false;
        readyToTakeServe = true;
    }
    PlayerBase::Update();
}

void RemotePlayer::ThrowServeBall() {
    // A throw can arrive before this player is ready; it is then placed at the serve position at
    // once, so the ball goes up from there.
    if (!readyToTakeServe) {
        if (moveInterpolator) moveInterpolator->StopMoving();
        myTransform->SetPosition(IdleServePosition());
        walkingToServe_ = false;
        readyToTakeServe = true;
    }
    ThrowServeBallInAir();
}

bool RemotePlayer::CanCompleteSwing() {
    if (serve && !readyToTakeServe) return false;
    return remotePlayerCanCompleteSwing;
}

void RemotePlayer::OnOtherPlayerHitBall(Ball* incoming) {
    PlayerBase::OnOtherPlayerHitBall(incoming);
    remotePlayerCanCompleteSwing = false;
    serve = false;
}

void RemotePlayer::Hit(const MHitBall& hit) {
    // Returning here leaves serve and the player's position as they were.
    if (!ball) {
        engine::Log::Warning("Remote hit without a ball to play; ignored");
        return;
    }
    ball->transform().SetParent(nullptr, true);
    // Mirror is a half turn about the vertical axis: (1, 0.2, -3) becomes (-1, 0.2, 3), with
    // height unchanged.
    ball->transform().SetPosition(Mirror(hit.ballPosition));
    // The walk is stopped before the player is placed, or it could carry the player off the struck
    // position.
    if (moveInterpolator) moveInterpolator->StopMoving();
    myTransform->SetPosition(Mirror(hit.myPosition));
    const glm::vec3 landing = Mirror(hit.pointOnTable);
    engine::Log::Info("My Pos " + Vec(myTransform->position()) + " ball landing " + Vec(landing) +
                      " height " + std::to_string(hit.height) + " time " + std::to_string(hit.timeToLand));
    SetBool("SwingFinish", true);
    HitParams p;
    p.landingPosition = landing;
    p.time = hit.timeToLand;
    p.heightOverTheNet = hit.height;
    p.penalty = hit.penalty;
    p.pressure = hit.pressure;
    // Changes sign along with the x axis that Mirror flips.
    p.spinX = -hit.spinX;
    p.naturalTime = false;
    p.jumpTimeWhenHit = 0.0f;
    if (serve) {
        engine::Log::Info("Serve");
        serve = false;
        HitServe(p);
    } else {
        if (shotParams && shotParams->needsToJump && jumpHeightInterpolator) {
            // Exactly -1 marks a stroke sent without a jump time. Any other value is written after
            // Jump starts, so the replay joins the jump at the sender's moment instead of at
            // take-off.
            if (hit.jumpInterpolatorTime != -1.0f) {
                jumpHeightInterpolator->Jump(0.0f, shotParams->myPositionForAim.y, shotParams->jumpDuration,
                                             kJumpHang);
                jumpHeightInterpolator->time = hit.jumpInterpolatorTime;
            } else {
                GoToTheGround();
            }
        }
        HitBall(p);
    }
    if (display) display->SetBallTrailColor(kTrailWhite);
}
