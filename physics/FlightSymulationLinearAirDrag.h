#pragma once
// One launched ball flight under gravity with linear air drag, in closed form, so a flight can be
// replayed frame by frame and sampled at any time without integrating.
#include <glm/glm.hpp>

class FlightSymulationLinearAirDrag {
public:
    float vxi = 0.0f;                     // horizontal launch speed
    glm::vec3 horizontalDirection{0.0f};  // unit x-z direction; zero for a vertical launch
    float timeOfFlight = 0.0f;            // seconds since launch, advanced by the owner
    float ya = 0.0f;                      // vertical amplitude (vy0 + vt) * vt / g

    void Fire(const glm::vec3& position, const glm::vec3& velocity, const glm::vec3& gravity,
              float terminalVelocity);
    glm::vec3 Position(float time) const;
    glm::vec3 Velocity(float time) const;

    const glm::vec3& initialPosition() const { return initialPosition_; }
    const glm::vec3& initialVelocity() const { return initialVelocity_; }
    // The launch gravity with its y made positive.
    const glm::vec3& gravity() const { return gravity_; }
    float terminalVelocity() const { return terminalVelocity_; }
    bool active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    // The same closed forms for any launch; g is the magnitude of the vertical gravity.
    static glm::vec3 PositionAt(float time, const glm::vec3& p0, const glm::vec3& v0, float g, float vt);
    static glm::vec3 VelocityAt(float time, const glm::vec3& v0, float g, float vt);

private:
    glm::vec3 initialPosition_{0.0f};
    glm::vec3 initialVelocity_{0.0f};
    glm::vec3 gravity_{0.0f};
    float terminalVelocity_ = 0.0f;
    bool active_ = false;
    // The last position asked for: a frame asks for the time the frame before ended at.
    mutable glm::vec3 memoPosition_{0.0f};
    mutable float memoTime_ = 0.0f;
    mutable bool memoValid_ = false;
};
