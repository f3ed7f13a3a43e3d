#pragma once
// Keeps an object on a tracked transform (the ball's trail) and hides the trail while no ball is
// in play, so it never draws a streak across the court to a parked or served ball. While the
// trail stays hidden the object stays put; it is back on the tracked transform in the frame the
// trail shows again.
#include <functional>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "physics/TrailRendererState.h"

class PositionFollower : public engine::Component {
public:
    engine::Transform* MyTransform = nullptr;
    engine::Transform* TrackedTransform = nullptr;
    glm::vec3 offset{0.0f};
    TrailRendererState* myTrailRenderer = nullptr;
    bool disableRenderWhenBallNotInGame = false;
    // The match's ball-in-play query; without it no ball counts as in play.
    std::function<bool()> match;
    float trailTime = 0.0f;

    bool disableTrail() const { return disableTrail_; }
    void SetDisableTrail(bool disable) { disableTrail_ = disable; }

    void Start() override;
    void Update() override;

private:
    bool disableTrail_ = false;
};
