/*
 * Moves a transform in a straight line over a set time and raises onMoveComplete at the end.
 * MoveTo records the path, and Update walks it while moving is set.
 */
#include "physics/TransformInterpolator.h"

#include <algorithm>

#include "engine/Transform.h"
#include "physics/Vector3Ex.h"

float TransformInterpolator::DurationTo(const glm::vec3& to, float speed) const {
    if (speed == 0.0f || !transform) return 0.0f;
    return Vector3Ex::HorizontalDistance(transform->position(), to) / speed;
}

void TransformInterpolator::MoveTo(const glm::vec3& to, float moveDuration, int moveTag) {
    tag = moveTag;
    // Arrives at once, which also keeps a zero duration out of the division in Update.
    if (moveDuration <= 0.0f) {
        if (transform) transform->SetPosition(to);
        moving = false;
        onMoveComplete.Raise(this);
        return;
    }
    startPos = transform ? transform->position() : glm::vec3(0.0f);
    endPos = to;
    duration = moveDuration;
    time = 0.0f;
    moving = true;
}

void TransformInterpolator::StopMoving() {
    moving = false;
    onMoveComplete.Raise(this);
}

void TransformInterpolator::Update(float dt) {
    if (!moving || !transform) {
        deltaDistance = 0.0f;
        return;
    }
    time += dt;
    float f = time / duration;
    glm::vec3 old = transform->position();
    // The clamp makes a long last frame land exactly on endPos, while the unclamped f still ends
    // the move.
    glm::vec3 now = glm::mix(startPos, endPos, std::clamp(f, 0.0f, 1.0f));
    transform->SetPosition(now);
    deltaDistance = glm::distance(old, now);
    if (f >= 1.0f) {
        // Cleared before the event, so a listener can start the next move.
        moving = false;
        onMoveComplete.Raise(this);
    }
}
