#pragma once
// Collision shapes. A collider on an object without a Rigidbody is a static part of the scene
// (the table top, the net, the floor); with a Rigidbody it is that body's shape. Only the first
// enabled collider of an object counts. Shapes are built at the next physics step, so sizes and
// materials may be set right after AddComponent.
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

struct BodyHandle;

class Collider : public Component {
public:
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Marks the owner's body for a rebuild at the next step.
    void Changed();

private:
    friend class PhysicsWorld;
    PhysicsMaterial material_;
};

// Radius in the object's space, scaled by its largest scale component.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

// Full edge lengths in the object's space, centred on the object.
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void SetSize(const glm::vec3& size);

private:
    glm::vec3 size_{1.0f};
};

// An endless plane through the object's position, facing its up axis. Always static: on an object
// with a Rigidbody the plane still does not move.
class PlaneCollider : public Collider {};

}  // namespace engine
