/*
 * Keeps a rigidbody's settings and motion in its own fields and passes them to the Bullet body
 * only while that body is live. Setters that need a rebuilt body save the live motion, mark the
 * body dirty and then store the new value; until the rebuild, velocity reads and writes use the
 * fields alone. Enabling may create the physics world, while disabling and destroying only detach
 * from one that exists.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// The live Bullet body of a dynamic rigidbody, or null while it waits for the next step.
btRigidBody* LiveDynamicBody(const Rigidbody* rb) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    if (!w) return nullptr;
    BodyHandle* h = w->HandleOf(rb);
    // A dirty body still exists but is due for replacement, so its motion no longer counts.
    if (!h || !h->body || !h->dynamic || h->dirty) return nullptr;
    return h->body.get();
}
}  // namespace

void Rigidbody::Changed() {
    // Keep the live motion before the body is rebuilt.
    if (btRigidBody* b = LiveDynamicBody(this)) {
        velocity_ = ToGlm(b->getLinearVelocity());
        angularVelocity_ = ToGlm(b->getAngularVelocity());
    }
    // Marking comes after the copy because a dirty body is not live. A second change before the
    // rebuild therefore copies nothing and cannot overwrite a velocity set in between.
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->MarkDirty(this);
}

void Rigidbody::SetMass(float mass) {
    if (mass == mass_) return;
    Changed();
    mass_ = mass;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    Changed();
    // A kinematic body has no motion of its own: released, it starts at rest.
    if (!kinematic) velocity_ = angularVelocity_ = glm::vec3(0.0f);
    isKinematic_ = kinematic;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    Changed();
    useGravity_ = useGravity;
}

void Rigidbody::SetDrag(float drag) {
    if (drag == drag_) return;
    Changed();
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (drag == angularDrag_) return;
    Changed();
    angularDrag_ = drag;
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = LiveDynamicBody(this)) return ToGlm(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    velocity_ = v;
    if (btRigidBody* b = LiveDynamicBody(this)) {
        b->setLinearVelocity(ToBt(v));
        // Bullet puts resting bodies to sleep, and a new velocity alone does not wake them.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = LiveDynamicBody(this)) return ToGlm(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = LiveDynamicBody(this)) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Impulse:
            // An impulse of 6 on a mass of 2 adds 3 to the velocity at once; a mass of zero or
            // less ignores it.
            if (mass_ > 0.0f) SetVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
}

bool Rigidbody::isSimulated() const {
    PhysicsWorld* w = PhysicsWorld::Existing();
    BodyHandle* h = w ? w->HandleOf(this) : nullptr;
    // Unlike LiveDynamicBody, this also accepts kinematic bodies.
    return h && h->body && !h->dirty;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Attach(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Detach(this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Detach(this);
}

}  // namespace engine
