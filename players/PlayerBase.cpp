// PlayerBase set-up, running, turning, jumping, serving and the end of a point.
#include "players/PlayerBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "physics/Ball.h"
#include "physics/FlightInterpolator.h"
#include "physics/HangFlightInterpolator.h"
#include "physics/Table.h"
#include "physics/TransformInterpolator.h"
#include "physics/Vector3Ex.h"
#include "players/PlayerRig.h"

namespace {
// ClearDirectionBools switches these off together, both when a new run begins and when one ends,
// so that no direction from an earlier run lingers in the animator.
constexpr const char* kDirectionBools[] = {"Left", "Right", "LeftBack", "RightBack", "Forward", "Back"};
}

PlayerBase::PlayerBase() = default;
PlayerBase::~PlayerBase() = default;

// Prepares the player for a match in a fixed order: references first, then position and facing,
// then the swings, which are converted using that facing. The interpolators come last. Until they
// exist, Update and MoveTo return at once, taking a null moveInterpolator to mean that Init has
// not run.
void PlayerBase::Init(PlayerMatchLink* matchLink, int tag, int side) {
    match = matchLink;
    table = match ? match->table() : nullptr;
    playerTag = tag;
    // Any side of zero or more becomes 1, so tableSide can serve as a sign: it is multiplied into
    // z positions, and -tableSide points at the net.
    tableSide = side < 0 ? -1 : 1;
    myTransform = &transform();
    myAnimator = PlayerRig::FindAnimator(gameObject());
    paddleCenter = PlayerRig::FindRacketCenter(*myTransform);
    leftHand = PlayerRig::FindLeftHand(*myTransform);

    myTransform->SetPosition(IdlePosition());
    // A factor of 1 completes the turn in this one call. It has to come before ConfigureSwings,
    // which reads the rotation to bring the swing contacts into the rig's frame.
    FaceDirection({0.0f, 0.0f, -static_cast<float>(tableSide)}, 1.0f);
    swings = BuildSwingTable(tableSide);
    PlayerRig::ConfigureSwings(myAnimator, swings);
    // The callback captures this player, so it must not be called once the player is destroyed.
    PlayerRig::SetRacketReach(
        myAnimator, [this](glm::vec3& target, float& weight) { return RacketReach(target, weight); });

    moveInterpolator = std::make_unique<TransformInterpolator>(myTransform);
    jumpHeightInterpolator = std::make_unique<FlightInterpolator>(myTransform);
    flightInterpolator = std::make_unique<HangFlightInterpolator>(myTransform);
    // The handler needs the tag to choose the arrival animation, so the tag is cleared only after
    // it has run.
    moveInterpolator->onMoveComplete.Add(this, [this](TransformInterpolator* inter) {
        OnMoveInterpolatorStopMoving(inter->tag);
        inter->tag = 0;
    });
    jumpHeightInterpolator->onJumpDown.Add(this, [this] { SetBool("JumpUp", false); });
    jumpHeightInterpolator->onHitTheGround.Add(this, [this] { OnHitTheGround(); });
}

// --- positions ---

glm::vec3 PlayerBase::IdlePosition() const {
    // Three quarters of the way from the net to the end of the court: with a half length of 12 and
    // tableSide -1, z is -9.
    const float halfLength = Table::HalfLengthOf(table);
    return {0.0f, 0.0f, 0.75f * halfLength * static_cast<float>(tableSide)};
}

glm::vec3 PlayerBase::returnPoint() const {
    // A blend that leans towards the idle spot but keeps a quarter of the current offset. With the
    // idle spot at z 9 and the player at x 4, z 13, the result is x 1, z 10.
    glm::vec3 p = 0.75f * IdlePosition() + 0.25f * (myTransform ? myTransform->position() : glm::vec3(0.0f));
    p.y = 0.0f;
    return p;
}

int PlayerBase::ServeSide(const PlayerBase* servingPlayer) const {
    const int score = match ? match->PlayerScore(servingPlayer) : 0;
    // An even score gives -1 and an odd one 1, so the serving side alternates with the server's
    // own points. Without a match the score counts as 0, which gives -1.
    return score % 2 != 0 ? 1 : -1;
}

glm::vec3 PlayerBase::IdleServePosition() const {
    const float s = static_cast<float>(tableSide);
    const float w = Table::HalfWidthOf(table), l = Table::HalfLengthOf(table);
    const float serveLength = Table::ServeLengthOf(table);
    // Multiplying x by the table side mirrors it between the two ends: with a half width of 4 and
    // an even score, x is -0.8 on side 1 and 0.8 on side -1. The z is midway between the serve
    // length and the half length.
    return {w * static_cast<float>(ServeSide(this)) * 0.2f * s, 0.0f, (serveLength + l) * s * 0.5f};
}

glm::vec3 PlayerBase::IdleReceiveServePosition() const {
    const float s = static_cast<float>(tableSide);
    const float w = Table::HalfWidthOf(table), l = Table::HalfLengthOf(table);
    const float serveLength = Table::ServeLengthOf(table);
    // The server's score picks the side, not the receiver's. As x is then multiplied by this
    // player's own tableSide, the receiver stands diagonally opposite the server.
    const PlayerBase* server = match ? match->OtherPlayer(this) : this;
    return {w * static_cast<float>(ServeSide(server)) * 0.2f * s, 0.0f, (serveLength + l) * s * 0.5f};
}

// --- running ---

float PlayerBase::speed() const {
    // The speed drops from maxSpeed towards minSpeed as the point goes on. With speeds of 15 and
    // 10 and shotsInPoint halfway through shotsToMinSpeed, it is 10 + 5 * 0.5 = 12.5.
    return minSpeed +
           (maxSpeed - minSpeed) * (1.0f - shotsToMinSpeed.InverseLerp(static_cast<float>(shotsInPoint)));
}

float PlayerBase::MoveTo(const glm::vec3& pos, int tag) {
    return MoveTo(pos, tag, speed());
}

// Starts a run and returns how long it will take, which is the horizontal distance over the speed.
// The target takes the player's present height, so a run never asks for a change of height.
float PlayerBase::MoveTo(const glm::vec3& pos, int tag, float chosenSpeed) {
    if (!moveInterpolator) return 0.0f;  // not initialised: nothing to move
    ClearDirectionBools();
    const glm::vec3 start = myTransform->position();
    const glm::vec3 target = Vector3Ex::OnGround(pos, start.y);
    const float distance = Vector3Ex::HorizontalDistance(start, target);
    // A speed of zero or less gives a duration of 0 rather than a division by zero.
    const float duration = chosenSpeed > 0.0f ? distance / chosenSpeed : 0.0f;
    const float dz = target.z - start.z;
    // Only the z part of the run decides the animation. On side 1 the net lies towards negative z,
    // so a dz of -5 is a Run and 5 is a Back; on side -1 it is the other way round.
    if (std::abs(dz) < kStrafeMaxDeltaZ)
        moveType = MoveType::Strafe;
    else
        moveType = (dz < 0.0f ? -1 : 1) == -tableSide ? MoveType::Run : MoveType::Back;
    moveInterpolator->MoveTo(target, duration, tag);
    return duration;
}

void PlayerBase::StopRunning() {
    if (moveInterpolator) moveInterpolator->StopMoving();
}

void PlayerBase::ClearDirectionBools() {
    for (const char* name : kDirectionBools) SetBool(name, false);
}

void PlayerBase::OnMoveInterpolatorStopMoving(int tag) {
    ClearDirectionBools();
    SetFloat("Speed", 0.0f);
    SetFloat("StrafeSpeed", 0.0f);
    SetBool("Hop", false);
    // Runs with tag 0, such as the one after a landing, match neither tag and fire no trigger
    // here.
    if (tag == waitingForServeMoveTag) SetTrigger("WaitingForServe");
    if (tag == startServeServeMoveTag) SetTrigger("ServeIdle");
}

void PlayerBase::FaceDirection(const glm::vec3& dir, float factor) {
    // A direction with no horizontal part has no heading, so the present rotation stays.
    if (dir.x == 0.0f && dir.z == 0.0f) return;
    const glm::quat from = myTransform->rotation();
    // Compared bit for bit (a -0 turns atan2 the other way), so a repeat is exactly the turn
    // the full computation would give.
    Turn& t = lastTurn_;
    if (!(t.valid && std::memcmp(&t.dir, &dir, sizeof dir) == 0 &&
          std::memcmp(&t.factor, &factor, sizeof factor) == 0 &&
          std::memcmp(&t.from, &from, sizeof from) == 0)) {
        // The angle is measured from the positive z axis: (0, 0, 1) gives no turn and (0, 0, -1)
        // half a turn.
        const glm::quat target = glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0.0f, 1.0f, 0.0f));
        // Callers pass a rate times dt, which can exceed 1 in a long frame; the clamp stops the
        // turn from overshooting its target.
        t = {dir, factor, from, glm::slerp(from, target, std::clamp(factor, 0.0f, 1.0f)), true};
    }
    myTransform->SetRotation(t.to);
}

void PlayerBase::Awake() {
    myTransform = &transform();
}

void PlayerBase::Update() {
    if (!moveInterpolator) return;  // not initialised by a match yet
    const float dt = engine::Time::deltaTime();
    // The interpolators step first because UpdateRunAnimation reads the moving flag and divides
    // deltaDistance by this same dt.
    moveInterpolator->Update(dt);
    flightInterpolator->Update(dt);
    jumpHeightInterpolator->Update(dt);
    UpdateStrokeTimeline(dt);
    UpdateRunAnimation(dt);
}

void PlayerBase::UpdateRunAnimation(float dt) {
    const glm::vec3 towardsNet{0.0f, 0.0f, -static_cast<float>(tableSide)};
    if (moveInterpolator->moving && !inJump()) {
        switch (moveType) {
            case MoveType::Strafe:
                PlayerRig::SetBool(myAnimator, frameParameters().hop, true);
                PlayerRig::SetFloat(myAnimator, frameParameters().speed, 0.0f);
                break;
            // Start minus end points opposite to the run, which for a backward run is towards the
            // net.
            case MoveType::Back:
                // Runs backwards still facing the net.
                FaceDirection(moveInterpolator->startPos - moveInterpolator->endPos, 10.0f * dt);
                break;
            case MoveType::Run:
                PlayerRig::SetBool(myAnimator, frameParameters().hop, false);
                // A frozen frame has a dt of 0, so the speed is set to 0 instead of dividing by
                // it.
                PlayerRig::SetFloat(myAnimator, frameParameters().speed,
                                    dt > 0.0f ? moveInterpolator->deltaDistance / dt : 0.0f);
                break;
        }
        return;
    }
    // Reached when standing and also in a jump, even if a run is under way. At 60 frames a second
    // the factor is about 1.67, clamped to 1, so the player faces the net within one frame.
    FaceDirection(towardsNet, 100.0f * dt);
    PlayerRig::SetBool(myAnimator, frameParameters().hop, false);
}

// --- jumps ---

bool PlayerBase::inJump() const {
    return (jumpHeightInterpolator && jumpHeightInterpolator->isInJump) ||
           (flightInterpolator && flightInterpolator->isInJump);
}

float PlayerBase::jumpElapsed() const {
    // The interpolators are asked in the same order as in jumpTotal, so elapsed and total time
    // describe the same jump.
    if (jumpHeightInterpolator && jumpHeightInterpolator->isInJump) return jumpHeightInterpolator->time;
    if (flightInterpolator && flightInterpolator->isInJump) return flightInterpolator->vertMoveTime;
    return 0.0f;
}

float PlayerBase::jumpTotal() const {
    if (jumpHeightInterpolator && jumpHeightInterpolator->isInJump) return jumpHeightInterpolator->totalTime;
    // Rise and fall take equally long with the hang between them: a vertMoveDuration of 0.3 and a
    // hang of 0.1 make 0.7.
    if (flightInterpolator && flightInterpolator->isInJump)
        return 2.0f * flightInterpolator->vertMoveDuration + flightInterpolator->vertMoveHangTime;
    return 0.0f;
}

void PlayerBase::GoToTheGround() {
    if (!myTransform) return;
    myTransform->SetPosition(Vector3Ex::OnGround(myTransform->position(), 0.0f));
    // With both flags cleared, inJump is false at once and jumpElapsed and jumpTotal return 0.
    if (jumpHeightInterpolator) jumpHeightInterpolator->isInJump = false;
    if (flightInterpolator) flightInterpolator->isInJump = false;
    SetTrigger("Idle");
    SetBool("JumpUp", false);
}

void PlayerBase::OnHitTheGround() {
    // Landing sends the player back only if nothing else claims it: no planned shot, no serve of
    // its own and no run already under way.
    if (match && match->ballInGame() && !shotParams && !isInServe() && !moveInterpolator->moving)
        MoveTo(returnPoint(), 0);
}

// --- serve and end of point ---

void PlayerBase::TakeBall(Ball* held) {
    if (!held) return;
    held->MakeKinematic(true);
    engine::Transform& bt = held->transform();
    // Without a left hand the ball hangs on the player's own transform. The zero local position
    // then puts it exactly at its parent's origin.
    bt.SetParent(leftHand ? leftHand : myTransform, false);
    bt.SetLocalPosition(glm::vec3(0.0f));
}

void PlayerBase::StartServe(Ball* serveBall) {
    shotsInPoint = 0;
    pressure = 0.0f;
    goodShots = 0;
    ball = serveBall;
    if (ball) ball->pressure = 1.0f;  // the receiver's penalty is not scaled by a serve
    // The old run is stopped before the player is placed, or it could carry the player away from
    // the serve position.
    StopRunning();
    SetTrigger("ServeIdle");
    SetBool("SwingFinish", false);
    myTransform->SetPosition(IdleServePosition());
    TakeBall(ball);
    serveFlight = std::make_unique<ServeFlight>();
    shotParams.reset();
    if (display) display->showSpin(0.0f);
}

void PlayerBase::OnOtherPlayerStartServe() {
    pressure = 0.0f;
    shotsInPoint = 0;
    goodShots = 0;
    StopRunning();
    myTransform->SetPosition(IdleReceiveServePosition());
    SetTrigger("WaitingForServe");
}

void PlayerBase::ThrowServeBallInAir() {
    if (ball) ball->MakeKinematic(true);
    const SwingDescription& d = swingDesc(SwingType::Serve);
    SetBool("SwingFinish", false);
    SetTrigger(d.paramName);
    // StartServe normally makes this; creating it here lets a throw work without that call.
    if (!serveFlight) serveFlight = std::make_unique<ServeFlight>();
    ServeFlight& sf = *serveFlight;
    sf.thrownServeBall = true;
    sf.chosenSwing = d;
    sf.ballPossesionTime = 0.0f;
    // The hit comes half a second later than the swing's own delay. With delayTillHit 0.4 and
    // timeToPrepare 0.3, the hit is at 0.9, the swing starts at 0.186 and finishes at 0.3 + 0.5 =
    // 0.8.
    sf.timeToHit = d.delayTillHit + 0.5f;
    sf.timeToStartSwing = 0.62f * d.timeToPrepare;
    sf.timeToFinishSwing = d.timeToPrepare + (sf.timeToHit - d.delayTillHit);
    sf.ballPositionWhenHit = myTransform->position() + d.displace;
    sf.minHeightForFall = Table::NetHeightOf(table);
    // The match is told last, when the serve flight is completely filled in.
    if (match) match->OnThrowServeBallInAir(this);
}

void PlayerBase::OnPointWon(PlayerBase* winner) {
    pressure = 0.0f;
    shotsInPoint = 0;
    goodShots = 0;
    ball = nullptr;
    shotParams.reset();
    SetTrigger("Idle");
    if (display) {
        display->SetSpinMarker(0.0f);
        display->showSpin(0.0f);
    }
    // This fires the Idle trigger, so it runs before the winner's Happy.
    GoToTheGround();
    if (winner == this) {
        StopRunning();
        SetTrigger("Happy");
    }
}

void PlayerBase::PlaySound(const std::string& clip, float volume) {
    if (audio && !clip.empty()) audio(clip, volume);
}

// --- animator ---

void PlayerBase::SetTrigger(std::string_view name) {
    PlayerRig::SetTrigger(myAnimator, name);
}
void PlayerBase::SetBool(std::string_view name, bool value) {
    PlayerRig::SetBool(myAnimator, name, value);
}
const PlayerBase::FrameParameters& PlayerBase::frameParameters() {
    // The ids are looked up once, on the first call, and shared by all players, which spares a
    // name lookup in every frame.
    static const FrameParameters ids{PlayerRig::ParameterId("Hop"), PlayerRig::ParameterId("Speed"),
                                     PlayerRig::ParameterId("SwingFinish")};
    return ids;
}

void PlayerBase::SetFloat(std::string_view name, float value) {
    PlayerRig::SetFloat(myAnimator, name, value);
}
