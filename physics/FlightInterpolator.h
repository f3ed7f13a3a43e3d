#pragma once
// The ballistic jump of a player: a parabola up to the apex and down again in twice the rise
// time, never below the take-off height.
#include "engine/Event.h"

namespace engine {
class Transform;
}

class FlightInterpolator {
public:
    explicit FlightInterpolator(engine::Transform* transform);

    engine::Transform* transform;
    bool isInJump = false;
    float g;  // vertical acceleration: the gravity's y at creation, then set by each jump
    float time = 0.0f;
    float apexTime = 0.0f;
    float totalTime = 0.0f;
    float initialSpeedY = 0.0f;
    float initialY = 0.0f;
    engine::Event<> onJumpUp;
    engine::Event<> onJumpDown;
    engine::Event<> onHitTheGround;

    // hangTime is not used by this profile.
    void Jump(float h0, float apexY, float duration, float hangTime);
    // Time to rise from initialY to apexY with the current g (h0 is not used); 0 when apexY is not
    // above the take-off height. Sets initialSpeedY to the take-off speed it needs.
    float ApexTime(float h0, float apexY);
    void Update(float dt);
};
