#pragma once
// The physics world of one run, backed by Bullet (kept out of this header). It joins the world's
// physics-step phase when the first body or collider appears and, each step: takes the poses of
// kinematic and moved bodies from their transforms, integrates in substeps, writes dynamic poses
// back, and tells every component of both objects about each contact that began this step.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/World.h"

namespace engine {

class Component;
class Rigidbody;
class Collider;
struct BodyHandle;

class PhysicsWorld : public FixedStepSystem {
public:
    // Bounces stay exact and a small fast ball does not tunnel with this many substeps a step.
    static constexpr int kSubsteps = 4;
    static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // The physics world of the current run, created on first use.
    static PhysicsWorld& Current();
    // The current run's physics world if one was created; never creates one.
    static PhysicsWorld* Existing();

    ~PhysicsWorld() override;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    void Step(float dt) override;
    std::size_t bodyCount() const;

    // Bookkeeping for the components.
    void Attach(Rigidbody* rigidbody);
    void Attach(Collider* collider);
    void Detach(const Rigidbody* rigidbody);
    void Detach(const Collider* collider);
    void MarkDirty(const Component* component);
    BodyHandle* HandleOf(const Component* component) const;

private:
    PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_ = kDefaultGravity;
    bool registered_ = false;
};

// Shorthand for the game: the gravity of the current run.
class Physics {
public:
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
