// The shot model of PlayerBase: planning where and when to meet the incoming ball, the stroke's
// timeline up to contact, the timing penalty, the shot type and the hit parameters of the return.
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

namespace {
// The sign of 0 counts as +, as everywhere on the court.
float SideSign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

// Running time over a horizontal distance; a player with no speed is placed at once, so it costs
// no time (and never divides by zero).
float RunTime(float distance, float speed) {
    return speed > 0.0f ? distance / speed : 0.0f;
}

constexpr float kSmashJumpDuration = 0.3f;
constexpr float kSmashMinRootHeight = 0.6f;
constexpr float kSearchMaxJumpHeight = 1.5f;
constexpr float kJumpHangTime = 0.1f;
}  // namespace

void PlayerBase::OnOtherPlayerHitBall(Ball* incoming) {
    ball = incoming;
    if (match && match->numShotsInPoint() <= 0) SetTrigger("Idle");
    PlayerBase* other = match ? match->OtherPlayer(this) : nullptr;
    isDefenseShot = other && other->isInAir();
    shotParams = FindShotParameters();
    if (!shotParams || !shotParams->canShoot) return;
    GoToTheGround();
    glm::vec3 target = Vector3Ex::OnGround(shotParams->myPositionForAim, 0.0f);
    if (!shotParams->canReachInTime) {
        glm::vec3 here = Vector3Ex::OnGround(myTransform->position(), 0.0f);
        target = here + (target - here) * 0.5f;
    }
    MoveTo(target, 0, shotParams->speed);
}

std::unique_ptr<ShotParameters> PlayerBase::FindShotParameters() {
    if (!ball) return nullptr;
    auto sp = std::make_unique<ShotParameters>();
    // Met after the net and the apex (the ball is falling) and before the table plane.
    const float minTime = std::max(ball->timeToReachNet(), ball->apexTime());
    const float maxTime = 0.95f * ball->flightTime();
    float t = FindFirstReacheableTimeForRange(minTime, maxTime, 7);
    if (t <= 0.0f) t = maxTime;

    const glm::vec3 aim = ball->PositionAfterTime(t);
    const SwingType swing = swingTypeFromAimPosition(aim);
    const glm::vec3 root = rootPositionFromAimPosition(swing, aim);
    const SwingDescription& d = swingDesc(swing);
    sp->speed = speed();
    sp->contactTime = t;
    sp->ballAimPosition = aim;
    sp->myPositionForAim = root;
    sp->chosenSwing = swing;
    sp->timeToMoveToPosition =
        RunTime(Vector3Ex::HorizontalDistance(myTransform->position(), root), sp->speed);
    sp->canReachInTime = sp->timeToMoveToPosition < t;
    sp->timeWhenShouldStartSwipe = d.timeToPrepare + (t - d.delayTillHit);
    sp->isIn = table && table->isIn(this, ball, ball->landingPositionOnTable());
    sp->timeToStartSwing = std::min(t - d.delayTillHit, sp->timeToMoveToPosition);
    if (root.y > 0.0f && sp->canReachInTime && swing == SwingType::Smash) {
        sp->needsToJump = true;
        sp->jumpDuration = kSmashJumpDuration;
        sp->jumpTime = t - kSmashJumpDuration;
        sp->timeToStartSwing = std::min(sp->jumpTime, sp->timeToStartSwing);
    }
    return sp;
}

float PlayerBase::FindFirstReacheableTimeForRange(float minTime, float maxTime, int maxIterations) {
    if (!ball) return -1.0f;
    // Bisects towards the highest reachable meeting point, which on a falling ball is the
    // earliest one. Each step keeps one end and its position, so only the middle is flown anew.
    float lowT = minTime, highT = maxTime;
    glm::vec3 low = ball->PositionAfterTime(lowT), high = ball->PositionAfterTime(highT);
    for (int level = 0;;) {
        if (low.y > high.y) {
            MathEx::Swap(low, high);
            MathEx::Swap(lowT, highT);
        }
        float lowAvail = lowT, highAvail = highT;
        if (isInAir()) {
            const float rest = jumpTotal() - jumpElapsed();
            lowAvail -= rest;
            highAvail -= rest;
        }
        if (isPositionAcceptable(high, highAvail, kSearchMaxJumpHeight)) return highT;
        if (!isPositionAcceptable(low, lowAvail, kSearchMaxJumpHeight)) return -1.0f;
        const float midT = (lowT + highT) * 0.5f;
        const glm::vec3 mid = ball->PositionAfterTime(midT);
        const bool midOk = isPositionAcceptable(mid, midT, kSearchMaxJumpHeight);
        ++level;
        if (midOk) {
            if (level >= maxIterations) return midT;
            lowT = midT;  // on to [mid, high]
            low = mid;
        } else {
            if (level >= maxIterations) return lowT;
            highT = midT;  // on to [low, mid]
            high = mid;
        }
    }
}

bool PlayerBase::isPositionAcceptable(const glm::vec3& pos, float minTime, float maxJumpHeight) {
    const glm::vec3 root = rootPositionFromAimPosition(swingTypeFromAimPosition(pos), pos);
    const float distance = Vector3Ex::HorizontalDistance(myTransform->position(), root);
    if (table && ball) {
        // Close to the net the player would foul the table; refuse unless the ball itself
        // comes down that short.
        const float nearNet = std::abs(root.z) / table->halphLength;
        if (nearNet <= 0.1f && std::abs(root.z) < 0.75f * std::abs(ball->landingPositionOnTable().z))
            return false;
    }
    const float rise =
        root.y > 0.0f && jumpHeightInterpolator ? jumpHeightInterpolator->ApexTime(0.0f, root.y) : 0.0f;
    return minTime >= RunTime(distance, speed()) + rise && root.y <= maxJumpHeight;
}

SwingType PlayerBase::swingTypeFromAimPosition(const glm::vec3& aim) const {
    const float smashRoot = std::max(0.0f, aim.y - swingDesc(SwingType::Smash).displace.y);
    if (smashRoot > kSmashMinRootHeight) return SwingType::Smash;
    // Both ground swings stand on the floor; the one whose contact height is nearer the ball's
    // makes the shorter reach.
    const float forehandGap = std::abs(aim.y - swingDesc(SwingType::Forehand).displace.y);
    const float backhandGap = std::abs(aim.y - swingDesc(SwingType::Backhand).displace.y);
    return backhandGap <= forehandGap ? SwingType::Backhand : SwingType::Forehand;
}

glm::vec3 PlayerBase::rootPositionFromAimPosition(SwingType type, const glm::vec3& aim) const {
    glm::vec3 root = aim - swingDesc(type).displace;
    root.y = type == SwingType::Smash ? std::max(0.0f, root.y) : 0.0f;
    return root;
}

const SwingDescription& PlayerBase::swingDesc(SwingType type) const {
    auto it = swings.find(type);
    if (it != swings.end()) return it->second;
    // ForehandHigh has no swing of its own; the forehand stands in for it.
    static const SwingDescription none{};
    it = swings.find(SwingType::Forehand);
    return it != swings.end() ? it->second : none;
}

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
    if (sp.ballPossesionTime >= sp.contactTime && sp.swingStarted) {
        const bool distanceOk = HorizontalDistanceOk();
        const bool swingOk = CanCompleteSwing();
        if (distanceOk && swingOk)
            OnCanHitBall();
        else if (!distanceOk && !swingOk)
            SetTrigger("Idle");
    }
}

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
        weight = smooth(1.0f - left / kReachWindow);
        return weight > 0.0f;
    }
    if (serveFlight && serveFlight->thrownServeBall && ball) {
        // The ball waits in the tossing hand at the contact point; the racket closes in on it
        // over the serve's preparation.
        const ServeFlight& sf = *serveFlight;
        target = ball->transform().position();
        weight = smooth((sf.ballPossesionTime - sf.timeToStartSwing) /
                        std::max(sf.timeToFinishSwing - sf.timeToStartSwing, 1e-3f));
        return weight > 0.0f;
    }
    const float since = engine::Time::time() - struckTime_;
    if (struckTime_ < 0.0f || since >= kReachRelease) return false;
    target = struckAt_;
    weight = 1.0f - smooth(since / kReachRelease);
    return true;
}

float PlayerBase::NormalizedPenalty(float shotTimingDelay, bool /*isInAir*/) const {
    float p = timingRange.InverseLerp(std::abs(shotTimingDelay));
    if (ball && ball->pressure != 0.0f) p *= ball->pressure;
    return p;
}

PlayerBase::ShotType PlayerBase::GetShotType(bool isServe, float p) const {
    if (isServe) return racketItem.longShotPenalty < p ? ShotType::LongShot : ShotType::DropShot;
    if (isDefenseShot) return p < 0.2f ? ShotType::DropShot : ShotType::LongShot;
    if (isInAir()) return ShotType::Smash;
    if (ball && table && ball->transform().position().y < racketItem.longShotHeigh * table->netHeight)
        return ShotType::LongShot;
    return racketItem.longShotPenalty < p ? ShotType::LongShot : ShotType::DropShot;
}

const RacketSpeedParams& PlayerBase::racketSpeedForShotType(ShotType shotType, bool isServe) const {
    if (isServe) return serveRacketSpeed;
    switch (shotType) {
        case ShotType::Smash:
            return smashSpeed;
        case ShotType::LongShot:
            return longSpeed;
        case ShotType::DropShot:
            break;
    }
    return racketSpeed;
}

HitParams PlayerBase::CreateHitParams(const glm::vec3& landingPos, float p, bool /*isDefenseShot*/,
                                      bool isServe) const {
    const float halfWidth = Table::HalfWidthOf(table);
    const float halfLength = Table::HalfLengthOf(table);
    float x = std::clamp(landingPos.x, -halfWidth, halfWidth);
    float z = landingPos.z;

    const ShotType type = GetShotType(isServe, p);
    const RacketSpeedParams& params = racketSpeedForShotType(type, isServe);
    const RacketSpeedParams::RacketParam band = params.ParamForPenalty(p);

    float clearance = 0.1f, lowerBound = 0.1f;
    switch (type) {
        case ShotType::DropShot:
            z = SideSign(z) * halfLength * racketItem.dropZ.Lerp(p);
            break;
        case ShotType::LongShot:
            z = SideSign(z) * halfLength * (0.8f + (0.99f - 0.8f) * std::clamp(1.0f - p, 0.0f, 1.0f));
            clearance = 1.0f;
            break;
        case ShotType::Smash:
            z = SideSign(z) * halfLength * racketItem.smashZ.Lerp(1.0f - p);
            clearance = 0.2f;
            lowerBound = params.TimingForPenalty(p);
            break;
    }
    x *= band.xMult;
    // The test switch wins over the shot type's depth, so every test stroke is the same one.
    if (match && match->TestHorizontalShots()) {
        x = 0.0f;
        z = SideSign(z) * 0.75f * halfLength;
    }

    HitParams hp;
    hp.landingPosition = {x, landingPos.y, z};
    // Nothing clears the net without a ball to start from; the longest allowed flight stands in.
    const float fastest = ball ? ball->minTimeForHeightAndPosition(clearance, hp.landingPosition) : 3.0f;
    hp.time = std::clamp(fastest, lowerBound, 3.0f);
    hp.heightOverTheNet = clearance;
    hp.penalty = p;
    hp.pressure = band.pressureMult;
    hp.spinX = 0.0f;
    hp.naturalTime = false;
    hp.jumpTimeWhenHit = 0.0f;
    return hp;
}

MathEx::Range PlayerBase::GetZRange(float /*normalizedPenalty*/) const {
    return MathEx::Range(0.3f, 1.0f);
}

void PlayerBase::HitBall(HitParams p) {
    if (!ball) return;
    const bool isServe = isInServe();
    const ShotType type = GetShotType(isServe, std::abs(p.penalty));
    const RacketSpeedParams& params = isServe ? serveRacketSpeed : racketSpeedForShotType(type, false);
    const int bandIndex = params.IndexForPenalty(p.penalty);

    Ball* struck = ball;
    struckAt_ = struck->transform().position();
    struckTime_ = engine::Time::time();
    struck->Shoot(p.landingPosition, p.time, p.penalty, p.pressure);
    if (bandIndex <= 0 && display) display->ShowSpark(struck->transform().position());

    ++shotsInPoint;
    p.jumpTimeWhenHit = inJump() ? jumpElapsed() : -1.0f;
    if (match) match->OnPlayerHitBall(this, p);
    ball = nullptr;
    shotParams.reset();
    serveFlight.reset();
    const float volume = ((1.0f - std::clamp(std::abs(2.0f * p.penalty), 0.0f, 1.0f)) * 5.0f + 0.5f) * 0.1f;
    if (match) PlaySound(match->racketHit(), volume);
    StopRunning();
    if (Vector3Ex::HorizontalDistance(myTransform->position(), IdlePosition()) > 1.0f && !isInAir())
        MoveTo(returnPoint(), 0, speed());
}

void PlayerBase::HitServe(HitParams p) {
    SetBool("SwingFinish", true);
    serveFlight.reset();
    HitBall(p);
}

float PlayerBase::PaddleDistanceFromBall() const {
    if (!ball || !paddleCenter) return 0.0f;
    return glm::length(ball->transform().position() - paddleCenter->position());
}

float PlayerBase::HorizontalPaddleDistanceFromBall() const {
    if (!ball || !paddleCenter) return 0.0f;
    return Vector3Ex::HorizontalDistance(ball->transform().position(), paddleCenter->position());
}

bool PlayerBase::isInAir() const {
    return myTransform && myTransform->position().y > minMoveDistance;
}
