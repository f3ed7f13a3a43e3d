#pragma once
// The smooth jump of a player: a smoothstep rise, a hang at the apex and a smoothstep descent.
namespace engine {
class Transform;
}

class HangFlightInterpolator {
public:
    explicit HangFlightInterpolator(engine::Transform* transform) : transform(transform) {}

    float vertMoveStart = 0.0f;  // take-off height
    float vertMoveEnd = 0.0f;    // apex height
    bool isInJump = false;
    float vertMoveTime = 0.0f;
    float vertMoveDuration = 0.0f;
    float vertMoveHangTime = 0.0f;
    engine::Transform* transform;

    void Jump(float h0, float apexY, float duration, float hangTime);
    void Update(float dt);
};
