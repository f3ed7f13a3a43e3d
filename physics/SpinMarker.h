#pragma once
// The spinning sign beside the ball for a shot with spin: it faces the camera, turns with the
// spin's speed and direction, and is mirrored for the other direction. Below 5 it is hidden.
#include <functional>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "physics/TrailRendererState.h"

class SpinMarker : public engine::Component {
public:
    static constexpr float kMinVisibleSpin = 5.0f;

    glm::vec3 scale{1.0f};
    engine::Transform* camera = nullptr;
    float spin = 0.0f;
    float angle = 0.0f;
    float spinSpeed = 100.0f;
    float trailTime = 0.0f;
    TrailRendererState* myTrailRenderer = nullptr;
    std::function<bool()> match;  // the match's ball-in-play query
    glm::vec4 trailColor{1.0f};

    void SetColor(const glm::vec4& col) { trailColor = col; }
    bool visible() const;

    void Start() override;
    void Update() override;
};
