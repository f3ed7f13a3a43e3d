#include "physics/FlightSymulationLinearAirDrag.h"

#include <cmath>
#include <cstring>

namespace {
// The forms are evaluated in double: 1 - exp(-t/tau) loses most of its digits in float for the
// short times the players sample, and the aiming inverts these same forms.
struct Launch {
    double dx = 0, dz = 0, vh = 0;
};
Launch Horizontal(const glm::vec3& v0) {
    Launch l;
    double vx = v0.x, vz = v0.z;
    l.vh = std::sqrt(vx * vx + vz * vz);
    if (l.vh > 0) {
        l.dx = vx / l.vh;
        l.dz = vz / l.vh;
    }
    return l;
}
}  // namespace

void FlightSymulationLinearAirDrag::Fire(const glm::vec3& position, const glm::vec3& velocity,
                                         const glm::vec3& gravity, float terminalVelocity) {
    initialPosition_ = position;
    initialVelocity_ = velocity;
    gravity_ = {gravity.x, std::fabs(gravity.y), gravity.z};
    terminalVelocity_ = terminalVelocity;
    memoValid_ = false;
    timeOfFlight = 0.0f;
    glm::vec3 flat(velocity.x, 0.0f, velocity.z);
    vxi = glm::length(flat);
    horizontalDirection = vxi > 0.0f ? flat / vxi : glm::vec3(0.0f);
    ya = gravity_.y > 0.0f ? (velocity.y + terminalVelocity) * terminalVelocity / gravity_.y : 0.0f;
    active_ = true;
}

glm::vec3 FlightSymulationLinearAirDrag::Position(float time) const {
    // Bit for bit the same time (a -0 is not a 0 here), so the kept answer is the computed one.
    if (memoValid_ && std::memcmp(&memoTime_, &time, sizeof time) == 0) return memoPosition_;
    memoPosition_ = PositionAt(time, initialPosition_, initialVelocity_, gravity_.y, terminalVelocity_);
    memoTime_ = time;
    memoValid_ = true;
    return memoPosition_;
}

glm::vec3 FlightSymulationLinearAirDrag::Velocity(float time) const {
    return VelocityAt(time, initialVelocity_, gravity_.y, terminalVelocity_);
}

glm::vec3 FlightSymulationLinearAirDrag::PositionAt(float time, const glm::vec3& p0, const glm::vec3& v0,
                                                    float g, float vt) {
    double gg = std::fabs(static_cast<double>(g)), t = time, vtd = vt;
    Launch l = Horizontal(v0);
    if (gg <= 0 || vtd <= 0) {
        // No gravity or no drag limit: the drag-free straight line is the only sensible reading.
        return {static_cast<float>(p0.x + v0.x * t), static_cast<float>(p0.y + v0.y * t),
                static_cast<float>(p0.z + v0.z * t)};
    }
    double tau = vtd / gg;
    double oneMinusE = -std::expm1(-t / tau);
    double reach = l.vh * tau * oneMinusE;
    double y = p0.y + (v0.y + vtd) * tau * oneMinusE - vtd * t;
    return {static_cast<float>(p0.x + l.dx * reach), static_cast<float>(y),
            static_cast<float>(p0.z + l.dz * reach)};
}

glm::vec3 FlightSymulationLinearAirDrag::VelocityAt(float time, const glm::vec3& v0, float g, float vt) {
    double gg = std::fabs(static_cast<double>(g)), vtd = vt;
    if (gg <= 0 || vtd <= 0) return v0;
    Launch l = Horizontal(v0);
    double e = std::exp(-static_cast<double>(time) * gg / vtd);
    return {static_cast<float>(l.dx * l.vh * e), static_cast<float>((v0.y + vtd) * e - vtd),
            static_cast<float>(l.dz * l.vh * e)};
}
