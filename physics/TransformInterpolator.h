#pragma once
// A straight timed move of a transform (a player's run), advanced by its owner every frame.
#include <glm/glm.hpp>

#include "engine/Event.h"

namespace engine {
class Transform;
}

class TransformInterpolator {
public:
    explicit TransformInterpolator(engine::Transform* transform) : transform(transform) {}

    float deltaDistance = 0.0f;
    glm::vec3 startPos{0.0f};
    glm::vec3 endPos{0.0f};
    bool moving = false;
    float time = 0.0f;
    float duration = 0.0f;
    engine::Transform* transform;
    int tag = 0;
    engine::Event<TransformInterpolator*> onMoveComplete;

    // Horizontal distance to `to` over speed; 0 for speed 0.
    float DurationTo(const glm::vec3& to, float speed) const;
    void MoveTo(const glm::vec3& to, float duration, int tag);
    // Also raises onMoveComplete when no move was running.
    void StopMoving();
    void Update(float dt);
};
