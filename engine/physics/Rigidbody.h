#pragma once
// A body moved by the physics world. Dynamic bodies are integrated under gravity and forces and
// write their pose to the transform after each step; kinematic bodies follow their transform and
// push dynamic ones aside. A transform moved by game code teleports its dynamic body.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

struct BodyHandle;

enum class ForceMode {
    Force,          // continuous, for the coming physics step (mass-dependent)
    Impulse,        // instant change of momentum
    VelocityChange  // instant change of velocity
};

class Rigidbody : public Component {
public:
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Linear and angular damping, fractions of the velocity removed per second (0..1).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // Continuous forces add up and act during the next physics step only.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    glm::vec3 pendingForce() const { return force_; }

    // Whether the body is in the physics world right now (it joins at the next step).
    bool isSimulated() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void Changed();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 force_{0.0f};
};

}  // namespace engine
