/*
 * Slides its own transform between a displaced point and the target, following the target as it
 * moves. Update runs time up and down between about 0 and 1, Place turns it into a position, and
 * each arrival starts the Ring routine that animates the pointer. Both use unscaled time, so a
 * changed time scale does not affect them.
 */
#include "physics/PointTo.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "physics/MathEx.h"

void PointTo::StartPointing(engine::Transform* pointTo, const glm::vec3& displace) {
    gameObject().SetActive(true);
    SetEnabled(true);
    pointer.active = true;
    pointer.scale = glm::vec3(1.0f);
    pointer.alpha = 0.0f;
    pointToTransform = pointTo;
    displaceWorld = displace;
    time = 0.0f;
    Place();
}

void PointTo::Hide() {
    pointer.active = false;
    gameObject().SetActive(false);
}

void PointTo::Place() {
    if (!pointToTransform) return;
    glm::vec3 target = pointToTransform->position();
    transform().SetPosition(glm::mix(target + displaceWorld, target, MathEx::Hermite(time)));
    pointer.position = target;
}

void PointTo::Update() {
    time += engine::Time::unscaledDeltaTime() * static_cast<float>(direction);
    if (time > 1.0f) {
        direction = -1;
        // The earlier ring must stop first, or two routines would write the same scale and alpha.
        StopRoutine(ring_);
        ring_ = StartRoutine(Ring());
    } else if (time < 0.0f) {
        direction = 1;
    }
    Place();
}

engine::Routine PointTo::Ring() {
    pointer.alpha = 0.5f;
    pointer.scale = glm::vec3(1.0f);
    float start = engine::Time::unscaledTime();
    for (;;) {
        co_await engine::WaitForFrame();
        float f = (engine::Time::unscaledTime() - start) / kRingTime;
        if (f >= 1.0f) break;
        // Halfway through, the ring has scale 2.5 in x and y and alpha 0.25.
        pointer.scale = glm::mix(glm::vec3(1.0f), glm::vec3(4.0f, 4.0f, 1.0f), f);
        pointer.alpha = 0.5f * (1.0f - f);
    }
    pointer.scale = glm::vec3(1.0f);
    pointer.alpha = 0.0f;
}
