#include "players/ShotPlanner.h"

#include <algorithm>
#include <cmath>

#include "physics/Ball.h"
#include "physics/FlightInterpolator.h"
#include "physics/MathEx.h"
#include "physics/Table.h"
#include "physics/Vector3Ex.h"
#include "players/PlayerBase.h"

namespace {
// Running time over a horizontal distance; a player with no speed is placed at once, so it costs
// no time (and never divides by zero).
float RunTime(float distance, float speed) {
    return speed > 0.0f ? distance / speed : 0.0f;
}

constexpr float kSmashJumpDuration = 0.3f;
constexpr float kSmashMinRootHeight = 0.6f;
constexpr float kSearchMaxJumpHeight = 1.5f;
constexpr int kSearchLevels = 7;
}  // namespace

std::unique_ptr<ShotParameters> ShotPlanner::FindShotParameters() const {
    const Ball* ball = player_.ball;
    if (!ball) return nullptr;
    auto sp = std::make_unique<ShotParameters>();
    // Met after the net and the apex (the ball is falling) and before the table plane.
    const float minTime = std::max(ball->timeToReachNet(), ball->apexTime());
    const float maxTime = 0.95f * ball->flightTime();
    float t = FindFirstReacheableTimeForRange(minTime, maxTime, kSearchLevels);
    if (t <= 0.0f) t = maxTime;

    const glm::vec3 aim = ball->PositionAfterTime(t);
    const SwingType swing = swingTypeFromAimPosition(aim);
    const glm::vec3 root = rootPositionFromAimPosition(swing, aim);
    const SwingDescription& d = player_.swingDesc(swing);
    sp->speed = player_.speed();
    sp->contactTime = t;
    sp->ballAimPosition = aim;
    sp->myPositionForAim = root;
    sp->chosenSwing = swing;
    sp->timeToMoveToPosition =
        RunTime(Vector3Ex::HorizontalDistance(player_.myTransform->position(), root), sp->speed);
    sp->canReachInTime = sp->timeToMoveToPosition < t;
    sp->timeWhenShouldStartSwipe = d.timeToPrepare + (t - d.delayTillHit);
    sp->isIn = player_.table && player_.table->isIn(&player_, ball, ball->landingPositionOnTable());
    sp->timeToStartSwing = std::min(t - d.delayTillHit, sp->timeToMoveToPosition);
    if (root.y > 0.0f && sp->canReachInTime && swing == SwingType::Smash) {
        sp->needsToJump = true;
        sp->jumpDuration = kSmashJumpDuration;
        sp->jumpTime = t - kSmashJumpDuration;
        sp->timeToStartSwing = std::min(sp->jumpTime, sp->timeToStartSwing);
    }
    return sp;
}

float ShotPlanner::FindFirstReacheableTimeForRange(float minTime, float maxTime, int maxIterations) const {
    const Ball* ball = player_.ball;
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
        if (player_.isInAir()) {
            const float rest = player_.jumpTotal() - player_.jumpElapsed();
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

bool ShotPlanner::isPositionAcceptable(const glm::vec3& pos, float minTime, float maxJumpHeight) const {
    const glm::vec3 root = rootPositionFromAimPosition(swingTypeFromAimPosition(pos), pos);
    const float distance = Vector3Ex::HorizontalDistance(player_.myTransform->position(), root);
    const Table* table = player_.table;
    if (table && player_.ball) {
        // Close to the net the player would foul the table; refuse unless the ball itself
        // comes down that short.
        const float nearNet = std::abs(root.z) / table->halphLength;
        if (nearNet <= 0.1f && std::abs(root.z) < 0.75f * std::abs(player_.ball->landingPositionOnTable().z))
            return false;
    }
    const float rise = root.y > 0.0f && player_.jumpHeightInterpolator
                           ? player_.jumpHeightInterpolator->ApexTime(0.0f, root.y)
                           : 0.0f;
    return minTime >= RunTime(distance, player_.speed()) + rise && root.y <= maxJumpHeight;
}

SwingType ShotPlanner::swingTypeFromAimPosition(const glm::vec3& aim) const {
    const float smashRoot = std::max(0.0f, aim.y - player_.swingDesc(SwingType::Smash).displace.y);
    if (smashRoot > kSmashMinRootHeight) return SwingType::Smash;
    // Both ground swings stand on the floor; the one whose contact height is nearer the ball's
    // makes the shorter reach.
    const float forehandGap = std::abs(aim.y - player_.swingDesc(SwingType::Forehand).displace.y);
    const float backhandGap = std::abs(aim.y - player_.swingDesc(SwingType::Backhand).displace.y);
    return backhandGap <= forehandGap ? SwingType::Backhand : SwingType::Forehand;
}

glm::vec3 ShotPlanner::rootPositionFromAimPosition(SwingType type, const glm::vec3& aim) const {
    glm::vec3 root = aim - player_.swingDesc(type).displace;
    root.y = type == SwingType::Smash ? std::max(0.0f, root.y) : 0.0f;
    return root;
}
