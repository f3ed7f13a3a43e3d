/*
 * Moves a transform's height through a timed rise, hang and descent: Jump stores the profile and
 * restarts the clock, and each Update turns the elapsed time into a height until the jump ends.
 */
#include "physics/HangFlightInterpolator.h"

#include <algorithm>

#include "engine/Transform.h"
#include "physics/MathEx.h"

void HangFlightInterpolator::Jump(float h0, float apexY, float duration, float hangTime) {
    vertMoveStart = h0;
    vertMoveEnd = apexY;
    vertMoveDuration = duration;
    vertMoveHangTime = hangTime;
    vertMoveTime = 0.0f;
    isInJump = true;
}

void HangFlightInterpolator::Update(float dt) {
    if (!isInJump) return;
    vertMoveTime += dt;
    const float d = vertMoveDuration, hang = vertMoveHangTime, t = vertMoveTime;
    // A zero duration jumps straight to the end of each phase instead of dividing by zero.
    auto fraction = [d](float x) { return d > 0.0f ? std::clamp(x / d, 0.0f, 1.0f) : 1.0f; };
    if (t >= 2.0f * d + hang) {
        isInJump = false;
        return;
    }
    float y;
    // With d 0.4 and hang 0.2 the descent starts at 0.6 and ends at 1.0. From 0.4 to 0.6 the rise
    // fraction is clamped to 1, which holds the apex.
    if (t >= d + hang)
        y = glm::mix(vertMoveEnd, vertMoveStart, MathEx::Hermite(fraction(t - d - hang)));
    else
        y = glm::mix(vertMoveStart, vertMoveEnd, MathEx::Hermite(fraction(t)));
    if (transform) {
        glm::vec3 p = transform->position();
        p.y = y;
        transform->SetPosition(p);
    }
}
