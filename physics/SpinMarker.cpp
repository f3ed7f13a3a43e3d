/*
 * Draws spin as a turning sign by driving the transform each frame. Hiding means scaling to zero,
 * which is also what visible() tests. Start runs one Update so that the scale already matches the
 * spin.
 */
#include "physics/SpinMarker.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

void SpinMarker::Start() {
    if (myTrailRenderer) {
        trailTime = myTrailRenderer->time;
        myTrailRenderer->enabled = false;
    }
    Update();
}

bool SpinMarker::visible() const {
    return transform().localScale() != glm::vec3(0.0f);
}

void SpinMarker::Update() {
    if (!camera) return;
    if (std::fabs(spin) < kMinVisibleSpin) {
        transform().SetLocalScale(glm::vec3(0.0f));
        return;
    }
    float sign = spin > 0.0f ? 1.0f : -1.0f;
    // The angle grows with the size of the spin, and its direction enters only in Rotate: spin -8
    // at spinSpeed 100 adds 800 per second, applied negated.
    angle += engine::Time::deltaTime() * std::fabs(spin) * spinSpeed;
    glm::vec3 p = transform().position();
    glm::vec3 toCamera = camera->position() - p;
    // Within about a millionth of a unit there is no direction to face.
    if (glm::dot(toCamera, toCamera) > 1e-12f) transform().LookAt(camera->position());
    transform().Rotate({0.0f, 0.0f, sign * angle});
    transform().SetLocalScale({-sign * scale.x, scale.y, scale.z});
    if (match && myTrailRenderer) {
        bool inPlay = match();
        if (myTrailRenderer->enabled && !inPlay) {
            trailTime = myTrailRenderer->time;
            myTrailRenderer->time = 0.0f;
        } else if (!myTrailRenderer->enabled && inPlay) {
            myTrailRenderer->time = trailTime;
        }
    }
}
