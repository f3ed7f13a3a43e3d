/*
 * Reports changes of shape, material and enabled state to the physics world; OnEnable may create
 * that world through Current(), while the rest use Existing() so that a late setter or detach does
 * not.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::Changed() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->MarkDirty(this);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    Changed();
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Attach(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Detach(this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Detach(this);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    Changed();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    Changed();
}

}  // namespace engine
