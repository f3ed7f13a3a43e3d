// The shot model of PlayerBase: the plan of the return (made by its ShotPlanner) followed frame by
// frame up to the contact, the racket's reach for the ball, and the stroke (its rules are the
// StrokeModel's).
#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "physics/Ball.h"
#include "physics/FlightInterpolator.h"
#include "physics/HangFlightInterpolator.h"
#include "physics/Table.h"
#include "physics/TransformInterpolator.h"
#include "physics/Vector3Ex.h"
#include "players/PlayerBase.h"
#include "players/PlayerRig.h"
#include "players/ShotPlanner.h"

namespace {
constexpr float kJumpHangTime = 0.1f;
}  // namespace

// The ball and isDefenseShot are stored first because the planner is handed this player. A return
// is a defence shot when the opponent was off the ground at their hit. With no plan, or one that
// cannot shoot, the player is left where it is.
void PlayerBase::OnOtherPlayerHitBall(Ball* incoming) {
    ball = incoming;
    if (match && match->numShotsInPoint() <= 0) SetTrigger("Idle");
    PlayerBase* other = match ? match->OtherPlayer(this) : nullptr;
    isDefenseShot = other && other->isInAir();
    shotParams = FindShotParameters();
    if (!shotParams || !shotParams->canShoot) return;
    GoToTheGround();
    glm::vec3 target = Vector3Ex::OnGround(shotParams->myPositionForAim, 0.0f);
    // A spot that cannot be reached in time is only approached halfway: from x = 0 with the target
    // at x = 2, the player runs to x = 1. UpdateStrokeTimeline starts no swing for such a plan.
    if (!shotParams->canReachInTime) {
        glm::vec3 here = Vector3Ex::OnGround(myTransform->position(), 0.0f);
        target = here + (target - here) * 0.5f;
    }
    MoveTo(target, 0, shotParams->speed);
}

std::unique_ptr<ShotParameters> PlayerBase::FindShotParameters() const {
    return ShotPlanner(*this).FindShotParameters();
}

// The result refers to an entry of swings or to one static empty description, so it is valid even
// when neither the type nor the forehand is present.
const SwingDescription& PlayerBase::swingDesc(SwingType type) const {
    auto it = swings.find(type);
    if (it != swings.end()) return it->second;
    // ForehandHigh has no swing of its own; the forehand stands in for it.
    static const SwingDescription none{};
    it = swings.find(SwingType::Forehand);
    return it != swings.end() ? it->second : none;
}

// Advances ballPossesionTime, the clock every threshold below is compared with. The swingStarted
// and jumped flags let each of those steps happen once per plan. HitBall destroys the plan that sp
// refers to, so nothing here may read sp after a stroke has been played.
void PlayerBase::UpdateStrokeTimeline(float dt) {
    if (!shotParams || !ball || !match || !match->ballInGame()) return;
    ShotParameters& sp = *shotParams;
    sp.ballPossesionTime += dt;
    const SwingDescription& d = swingDesc(sp.chosenSwing);
    if (sp.ballPossesionTime >= sp.timeToStartSwing && sp.canReachInTime && !sp.swingStarted) {
        // The clip heads for this ball's meeting point, not the table's standard one.
        PlayerRig::SetStrokeContact(myAnimator, d, sp.ballAimPosition - sp.myPositionForAim);
        SetTrigger(d.paramName);
        sp.swingStarted = true;
    }
    // The clip meets the ball delayTillHit after it starts, so contactTime - delayTillHit is its
    // start, and the preparation is added to that. With contactTime 0.8, delayTillHit 0.3 and
    // timeToPrepare 0.1, the finish is allowed from 0.6. The horizontal distance counts only from
    // the contact time on.
    const bool mayFinish = (HorizontalDistanceOk() || sp.ballPossesionTime < sp.contactTime) &&
                           sp.swingStarted &&
                           sp.ballPossesionTime >= d.timeToPrepare + (sp.contactTime - d.delayTillHit);
    PlayerRig::SetBool(myAnimator, frameParameters().swingFinish, mayFinish && CanCompleteSwing());
    if (sp.needsToJump && sp.jumpTime <= sp.ballPossesionTime && !sp.jumped) {
        if (useRealJump)
            jumpHeightInterpolator->Jump(0.0f, sp.myPositionForAim.y, sp.jumpDuration, kJumpHangTime);
        else
            flightInterpolator->Jump(0.0f, sp.myPositionForAim.y, sp.jumpDuration, kJumpHangTime);
        SetBool("JumpUp", true);
        sp.jumped = true;
    }
    // When just one of the two tests passes, nothing happens this frame and both are tried again
    // on the next, for as long as the plan lasts. Failing both drops the player to idle.
    if (sp.ballPossesionTime >= sp.contactTime && sp.swingStarted) {
        const bool distanceOk = HorizontalDistanceOk();
        const bool swingOk = CanCompleteSwing();
        if (distanceOk && swingOk)
            OnCanHitBall();
        else if (!distanceOk && !swingOk)
            SetTrigger("Idle");
    }
}

// Tries three sources in order: a started swing, a thrown serve, then the fade after the last hit.
// A new swing therefore overrides a fade still running. False means no reach, and the outputs are
// then not to be used.
bool PlayerBase::RacketReach(glm::vec3& target, float& weight) const {
    auto smooth = [](float x) {
        x = std::clamp(x, 0.0f, 1.0f);
        return x * x * (3.0f - 2.0f * x);
    };
    if (shotParams && ball && shotParams->swingStarted) {
        const float left = shotParams->contactTime - shotParams->ballPossesionTime;
        // Until the contact the flight's planned meeting point, then the ball itself: the stroke
        // is played on the first frame at or past the contact time.
        target = left > 0.0f ? shotParams->ballAimPosition : ball->transform().position();
        // The weight is 0 until kReachWindow before contact, 0.5 at half the window, and stays 1
        // once contact has passed, since smooth clamps its input.
        weight = smooth(1.0f - left / kReachWindow);
        return weight > 0.0f;
    }
    if (serveFlight && serveFlight->thrownServeBall && ball) {
        // The ball waits in the tossing hand at the contact point; the racket closes in on it
        // over the serve's preparation.
        const ServeFlight& sf = *serveFlight;
        target = ball->transform().position();
        // The floor on the divisor avoids dividing by zero when the swing's start and finish times
        // coincide.
        weight = smooth((sf.ballPossesionTime - sf.timeToStartSwing) /
                        std::max(sf.timeToFinishSwing - sf.timeToStartSwing, 1e-3f));
        return weight > 0.0f;
    }
    // A negative struckTime_ means there is no hit to fade from. The fade holds the recorded
    // contact point instead of chasing the departing ball.
    const float since = engine::Time::time() - struckTime_;
    if (struckTime_ < 0.0f || since >= kReachRelease) return false;
    target = struckAt_;
    weight = 1.0f - smooth(since / kReachRelease);
    return true;
}

StrokeModel::Moment PlayerBase::strokeMoment() const {
    StrokeModel::Moment m;
    m.table = table;
    m.ball = ball;
    m.inAir = isInAir();
    m.defenseShot = isDefenseShot;
    m.testHorizontalShots = match && match->TestHorizontalShots();
    return m;
}

// The air flag is ignored: strokeMoment reads the player's current state instead.
float PlayerBase::NormalizedPenalty(float shotTimingDelay, bool /*isInAir*/) const {
    return stroke.NormalizedPenalty(shotTimingDelay, strokeMoment());
}

PlayerBase::ShotType PlayerBase::GetShotType(bool isServe, float p) const {
    return stroke.GetShotType(isServe, p, strokeMoment());
}

const RacketSpeedParams& PlayerBase::racketSpeedForShotType(ShotType shotType, bool isServe) const {
    return stroke.racketSpeedForShotType(shotType, isServe);
}

HitParams PlayerBase::CreateHitParams(const glm::vec3& landingPos, float p, bool /*isDefenseShot*/,
                                      bool isServe) const {
    return stroke.CreateHitParams(landingPos, p, isServe, strokeMoment());
}

MathEx::Range PlayerBase::GetZRange(float normalizedPenalty) const {
    return stroke.GetZRange(normalizedPenalty);
}

// Without a ball this does nothing, so a second call after a stroke is harmless: the first one
// clears the pointer.
void PlayerBase::HitBall(HitParams p) {
    if (!ball) return;
    const bool isServe = isInServe();
    const ShotType type = GetShotType(isServe, std::abs(p.penalty));
    const RacketSpeedParams& params = isServe ? stroke.serveRacketSpeed : racketSpeedForShotType(type, false);
    const int bandIndex = params.IndexForPenalty(p.penalty);

    Ball* struck = ball;
    // Recorded before Shoot, so RacketReach fades out from the place of contact.
    struckAt_ = struck->transform().position();
    struckTime_ = engine::Time::time();
    struck->Shoot(p.landingPosition, p.time, p.penalty, p.pressure);
    if (bandIndex <= 0 && display) display->ShowSpark(struck->transform().position());

    ++shotsInPoint;
    // -1 marks a hit made outside a jump.
    p.jumpTimeWhenHit = inJump() ? jumpElapsed() : -1.0f;
    if (match) match->OnPlayerHitBall(this, p);
    ball = nullptr;
    shotParams.reset();
    serveFlight.reset();
    // Louder for cleaner hits: penalty 0 gives 0.55, 0.25 gives 0.3, and 0.5 or more in either
    // direction gives 0.05.
    const float volume = ((1.0f - std::clamp(std::abs(2.0f * p.penalty), 0.0f, 1.0f)) * 5.0f + 0.5f) * 0.1f;
    if (match) PlaySound(match->racketHit(), volume);
    StopRunning();
    if (Vector3Ex::HorizontalDistance(myTransform->position(), IdlePosition()) > 1.0f && !isInAir())
        MoveTo(returnPoint(), 0, speed());
}

// The serve flight is dropped even if HitBall then finds no ball.
void PlayerBase::HitServe(HitParams p) {
    SetBool("SwingFinish", true);
    serveFlight.reset();
    HitBall(p);
}

// A missing ball or paddle also yields 0, the same value as perfect contact.
float PlayerBase::PaddleDistanceFromBall() const {
    if (!ball || !paddleCenter) return 0.0f;
    return glm::length(ball->transform().position() - paddleCenter->position());
}

float PlayerBase::HorizontalPaddleDistanceFromBall() const {
    if (!ball || !paddleCenter) return 0.0f;
    return Vector3Ex::HorizontalDistance(ball->transform().position(), paddleCenter->position());
}

// Height is measured against minMoveDistance, so tiny offsets above the ground do not count as
// being in the air.
bool PlayerBase::isInAir() const {
    return myTransform && myTransform->position().y > minMoveDistance;
}
