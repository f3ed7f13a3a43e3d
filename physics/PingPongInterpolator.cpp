/*
 * Moves a value at constant speed between two bounds: Start sets the run up, and each Update steps
 * the value, turns it round at a bound and drops any overshoot, so 1.1 becomes 1.0.
 */
#include "physics/PingPongInterpolator.h"

#include <algorithm>

void PingPongInterpolator::Start(float startValue, float lo, float hi, float valueSpeed) {
    value_ = startValue;
    min = lo;
    max = hi;
    speed = valueSpeed;
    time = 0.0f;
    direction = 1;
    isActive = true;
}

void PingPongInterpolator::Update(float dt) {
    if (!isActive) return;
    value_ += speed * static_cast<float>(direction) * dt;
    if (value_ >= max)
        direction = -1;
    else if (value_ <= min)
        direction = 1;
    // Crossed bounds would make std::clamp undefined; the lower bound wins then.
    value_ = std::max(std::min(value_, max), min);
}
