/*
 * Moves a transform's height along a parabola: Jump sets up the arc, and Update advances time,
 * writes y and raises the apex and landing events. Progress is held in time alone, so a caller may
 * set it after Jump to enter the arc partway.
 */
#include "physics/FlightInterpolator.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"

FlightInterpolator::FlightInterpolator(engine::Transform* transform)
    : transform(transform), g(engine::Physics::gravity().y) {}

void FlightInterpolator::Jump(float h0, float apexY, float duration, float) {
    time = 0.0f;
    // Makes the arc peak at apexY after duration: from 0 to 0.5 in 0.5 s gives g = -4 and a launch
    // speed of 2.
    g = duration > 0.0f ? -2.0f * (apexY - h0) / (duration * duration) : 0.0f;
    initialSpeedY = -g * duration;
    initialY = h0;
    apexTime = duration;
    totalTime = 2.0f * duration;
    isInJump = true;
    onJumpUp.Raise();
}

float FlightInterpolator::ApexTime(float, float apexY) {
    float v2 = g * (initialY - apexY) * 2.0f;
    if (v2 <= 0.0f || g == 0.0f) return 0.0f;
    float v = std::sqrt(v2);
    initialSpeedY = v;
    return -v / g;
}

void FlightInterpolator::Update(float dt) {
    if (!isInJump) return;
    float t0 = time, t1 = t0 + dt;
    time = t1;
    // The half-open test raises the event for one step only, and not at all if time was set past
    // the apex.
    if (t0 <= apexTime && apexTime < t1) onJumpDown.Raise();
    if (transform) {
        glm::vec3 p = transform->position();
        p.y = std::max(initialY + initialSpeedY * t1 + g * t1 * t1 / 2.0f, initialY);
        transform->SetPosition(p);
    }
    if (time >= totalTime) {
        isInJump = false;
        onHitTheGround.Raise();
    }
}
