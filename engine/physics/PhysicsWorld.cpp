#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// The run's physics world is never destroyed at program exit: components of a world that is torn
// down later may still detach from it.
PhysicsWorld* g_current = nullptr;
std::uint64_t g_generation = 0;
// Contacts this close count as touching; Bullet keeps points a little apart before they meet.
constexpr btScalar kTouchDistance = 0.001f;
struct ContactRecord {
    std::uint64_t a, b;
    glm::vec3 point, normalOnB, velocityA, velocityB;
};
struct ContactList {
    std::vector<ContactRecord> records;
};
// Bullet's default pools hold 4096 contact manifolds and pair algorithms, megabytes cleared for
// every new world, i.e. every match. A court has a handful of bodies and at most a few pairs in
// contact; should a scene ever need more, Bullet takes them from the heap.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}
}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<BodyHandle>> handles;
    std::uint64_t nextId = 0;
    // Pairs in contact last step and in this one: a handful at most, kept in vectors that keep
    // their room, like the contact and listener lists, so a rolling ball's step allocates nothing.
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<Pair> touching, now;
    ContactList contacts;
    std::vector<ContactRecord> began;
    std::vector<Component*> listeners;
    static bool Has(const std::vector<Pair>& pairs, const Pair& p) {
        return std::find(pairs.begin(), pairs.end(), p) != pairs.end();
    }

    BodyHandle* Find(const GameObject* object) {
        for (auto& h : handles)
            if (h->object == object) return h.get();
        return nullptr;
    }
    BodyHandle* FindById(std::uint64_t id) {
        for (auto& h : handles)
            if (h->id == id) return h.get();
        return nullptr;
    }
    BodyHandle& Obtain(GameObject* object) {
        if (BodyHandle* h = Find(object)) return *h;
        auto h = std::make_unique<BodyHandle>();
        h->id = ++nextId;
        h->object = object;
        handles.push_back(std::move(h));
        return *handles.back();
    }
    void RemoveBody(BodyHandle& h);
    void Build(BodyHandle& h, const glm::vec3& gravity);
    void SyncFromTransforms();
    void WriteBackTransforms();
    void CollectContacts(std::vector<Pair>& now, ContactList& list);
    template <class F>
    void DetachWhere(F clear);
};

void PhysicsWorld::Impl::RemoveBody(BodyHandle& h) {
    if (h.body) {
        if (h.rigidbody && h.dynamic) {
            // Keep the motion so a rebuilt body (a new mass, a new shape) goes on moving.
            h.rigidbody->velocity_ = ToGlm(h.body->getLinearVelocity());
            h.rigidbody->angularVelocity_ = ToGlm(h.body->getAngularVelocity());
        }
        world.removeRigidBody(h.body.get());
    }
    h.body.reset();
    h.motion.reset();
    h.shape.reset();
    h.dynamic = false;
}

void PhysicsWorld::Impl::Build(BodyHandle& h, const glm::vec3& gravity) {
    RemoveBody(h);
    h.dirty = false;
    if (!h.rigidbody && !h.collider) return;
    Transform& t = h.object->transform();
    glm::vec3 scale = glm::abs(t.lossyScale());
    bool plane = false;
    if (auto* s = dynamic_cast<SphereCollider*>(h.collider)) {
        float r = s->radius() * std::max({scale.x, scale.y, scale.z});
        h.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
    } else if (auto* b = dynamic_cast<BoxCollider*>(h.collider)) {
        glm::vec3 half = glm::max(b->size() * scale * 0.5f, glm::vec3(1e-4f));
        h.shape = std::make_unique<btBoxShape>(ToBt(half));
    } else if (dynamic_cast<PlaneCollider*>(h.collider)) {
        h.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
        plane = true;
    } else {
        h.shape = std::make_unique<btEmptyShape>();
    }
    Rigidbody* rb = h.rigidbody;
    h.dynamic = rb && !rb->isKinematic() && !plane && rb->mass() > 0.0f;
    bool kinematic = rb && !h.dynamic;
    btScalar mass = h.dynamic ? rb->mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (h.dynamic && h.collider) h.shape->calculateLocalInertia(mass, inertia);

    h.syncedPosition = t.position();
    h.syncedRotation = t.rotation();
    btTransform pose(ToBt(h.syncedRotation), ToBt(h.syncedPosition));
    h.motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, h.motion.get(), h.shape.get(), inertia);
    if (h.collider) {
        info.m_restitution = h.collider->material().bounciness;
        info.m_friction = h.collider->material().friction;
        info.m_rollingFriction = h.collider->material().rollingFriction;
    }
    if (rb) {
        info.m_linearDamping = std::clamp(rb->drag(), 0.0f, 1.0f);
        info.m_angularDamping = std::clamp(rb->angularDrag(), 0.0f, 1.0f);
    }
    h.body = std::make_unique<btRigidBody>(info);
    h.body->setUserIndex(static_cast<int>(h.id));
    if (kinematic) {
        h.body->setCollisionFlags(h.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        h.body->setActivationState(DISABLE_DEACTIVATION);
    } else if (!rb) {
        h.body->setCollisionFlags(h.body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    if (h.dynamic) {
        if (!rb->useGravity()) h.body->setFlags(h.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        h.body->setLinearVelocity(ToBt(rb->velocity_));
        h.body->setAngularVelocity(ToBt(rb->angularVelocity_));
        if (auto* s = dynamic_cast<btSphereShape*>(h.shape.get())) {
            // A fast small ball would pass through a thin surface between two substeps.
            h.body->setCcdMotionThreshold(s->getRadius() * 0.5f);
            h.body->setCcdSweptSphereRadius(s->getRadius() * 0.9f);
        }
    }
    world.addRigidBody(h.body.get());
    if (h.dynamic) h.body->setGravity(rb->useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::SyncFromTransforms() {
    for (auto& hp : handles) {
        BodyHandle& h = *hp;
        if (!h.body) continue;
        Transform& t = h.object->transform();
        glm::vec3 p = t.position();
        glm::quat q = t.rotation();
        bool moved = p != h.syncedPosition || q != h.syncedRotation;
        if (!moved) continue;
        btTransform pose(ToBt(q), ToBt(p));
        h.motion->setWorldTransform(pose);
        h.body->setWorldTransform(pose);
        h.body->setInterpolationWorldTransform(pose);
        if (h.dynamic) h.body->activate(true);
        world.updateSingleAabb(h.body.get());
        h.syncedPosition = p;
        h.syncedRotation = q;
    }
}

void PhysicsWorld::Impl::WriteBackTransforms() {
    for (auto& hp : handles) {
        BodyHandle& h = *hp;
        if (!h.body || !h.dynamic) continue;
        const btTransform& pose = h.body->getWorldTransform();
        glm::vec3 p = ToGlm(pose.getOrigin());
        glm::quat q = ToGlm(pose.getRotation());
        Transform& t = h.object->transform();
        t.SetPosition(p);
        t.SetRotation(q);
        // Read back what the transform holds so rounding through a parent is not taken for a move.
        h.syncedPosition = t.position();
        h.syncedRotation = t.rotation();
    }
}

void PhysicsWorld::Impl::CollectContacts(std::vector<Pair>& now, ContactList& list) {
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        for (int c = 0; c < m->getNumContacts(); ++c) {
            const btManifoldPoint& pt = m->getContactPoint(c);
            if (pt.getDistance() > kTouchDistance) continue;
            auto ida = static_cast<std::uint64_t>(a->getUserIndex());
            auto idb = static_cast<std::uint64_t>(b->getUserIndex());
            const Pair key = std::minmax(ida, idb);
            if (!Has(now, key)) {
                now.push_back(key);
                BodyHandle* ha = FindById(ida);
                BodyHandle* hb = FindById(idb);
                if (!ha || !hb) break;
                list.records.push_back({ida, idb, ToGlm(pt.getPositionWorldOnB()), ToGlm(pt.m_normalWorldOnB),
                                        ha->velocityBeforeSubstep, hb->velocityBeforeSubstep});
            }
            break;
        }
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity_));
    // No penetration is corrected by pushing velocity: a resting or bouncing ball gains no energy.
    impl_->world.getSolverInfo().m_splitImpulse = 1;
    impl_->world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Bullet would refresh the bounds of the table, the net and the floor every substep. They
    // are refreshed when they move (SyncFromTransforms), so only active bodies need it here.
    impl_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& h : impl_->handles) {
        impl_->RemoveBody(*h);
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    if (!g_current || g_generation != World::Generation()) {
        delete g_current;
        g_current = new PhysicsWorld();
        g_generation = World::Generation();
    }
    return *g_current;
}

PhysicsWorld* PhysicsWorld::Existing() {
    return g_current && g_generation == World::Generation() ? g_current : nullptr;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(ToBt(gravity));
    for (auto& h : impl_->handles)
        if (h->body && h->dynamic && h->rigidbody->useGravity()) h->body->setGravity(ToBt(gravity));
}

std::size_t PhysicsWorld::bodyCount() const {
    std::size_t n = 0;
    for (auto& h : impl_->handles)
        if (h->body || h->dirty) ++n;
    return n;
}

void PhysicsWorld::Attach(Rigidbody* rigidbody) {
    BodyHandle& h = impl_->Obtain(&rigidbody->gameObject());
    h.rigidbody = rigidbody;
    h.dirty = true;
    if (!registered_) {
        World::Current().AddFixedStepSystem(this);
        registered_ = true;
    }
}

void PhysicsWorld::Attach(Collider* collider) {
    BodyHandle& h = impl_->Obtain(&collider->gameObject());
    if (h.collider && h.collider != collider) return;  // the first collider is the shape
    h.collider = collider;
    h.dirty = true;
    if (!registered_) {
        World::Current().AddFixedStepSystem(this);
        registered_ = true;
    }
}

template <class F>
void PhysicsWorld::Impl::DetachWhere(F clear) {
    for (auto it = handles.begin(); it != handles.end(); ++it) {
        BodyHandle& h = **it;
        if (!clear(h)) continue;
        RemoveBody(h);
        if (!h.rigidbody && !h.collider) {
            handles.erase(it);
        } else {
            h.dirty = true;
        }
        return;
    }
}

void PhysicsWorld::Detach(const Rigidbody* rigidbody) {
    impl_->DetachWhere([rigidbody](BodyHandle& h) {
        if (h.rigidbody != rigidbody) return false;
        h.rigidbody = nullptr;
        return true;
    });
}

void PhysicsWorld::Detach(const Collider* collider) {
    impl_->DetachWhere([collider](BodyHandle& h) {
        if (h.collider != collider) return false;
        h.collider = nullptr;
        return true;
    });
}

void PhysicsWorld::MarkDirty(const Component* component) {
    if (BodyHandle* h = HandleOf(component)) h->dirty = true;
}

BodyHandle* PhysicsWorld::HandleOf(const Component* component) const {
    for (auto& h : impl_->handles)
        if (h->rigidbody == component || h->collider == component) return h.get();
    return nullptr;
}

void PhysicsWorld::Step(float dt) {
    Impl& im = *impl_;
    for (auto& h : im.handles)
        if (h->dirty) im.Build(*h, gravity_);
    // Kinematic and static bodies never collide with each other (Bullet filters those pairs),
    // so with nothing dynamic a step finds no contact and moves nothing: the ball in flight and
    // the ball in a hand cost no solver work. Bullet's copy of their poses is not looked at
    // either, so it is brought up to date only in a step that runs: the compare with the last
    // synced pose catches up with every move made meanwhile.
    bool anyDynamic = false;
    for (auto& h : im.handles) anyDynamic = anyDynamic || (h->body && h->dynamic);
    if (anyDynamic) im.SyncFromTransforms();
    if (!anyDynamic) {
        for (auto& h : im.handles)
            if (h->rigidbody) h->rigidbody->force_ = glm::vec3(0.0f);
        im.touching.clear();
        return;
    }

    std::vector<Impl::Pair>& now = im.now;
    ContactList& contacts = im.contacts;
    now.clear();
    contacts.records.clear();
    float sub = dt / static_cast<float>(kSubsteps);
    for (int i = 0; i < kSubsteps; ++i) {
        for (auto& h : im.handles) {
            if (!h->body || !h->dynamic) continue;
            h->velocityBeforeSubstep = ToGlm(h->body->getLinearVelocity());
            glm::vec3 f = h->rigidbody->force_;
            if (f != glm::vec3(0.0f)) {
                h->body->activate(true);
                h->body->applyCentralForce(ToBt(f));
            }
        }
        // maxSubSteps 0: exactly one step of this length, no interpolation.
        im.world.stepSimulation(sub, 0);
        im.CollectContacts(now, contacts);
    }
    for (auto& h : im.handles)
        if (h->rigidbody) h->rigidbody->force_ = glm::vec3(0.0f);
    im.WriteBackTransforms();

    std::vector<ContactRecord>& began = im.began;
    began.swap(contacts.records);
    contacts.records.clear();
    std::erase_if(began,
                  [&](const ContactRecord& r) { return Impl::Has(im.touching, std::minmax(r.a, r.b)); });
    im.touching.swap(now);
    now.clear();
    for (const ContactRecord& r : began) {
        // Look the objects up again: an earlier report may have removed a body.
        BodyHandle* ha = im.FindById(r.a);
        BodyHandle* hb = im.FindById(r.b);
        if (!ha || !hb) continue;
        GameObject* oa = ha->object;
        GameObject* ob = hb->object;
        auto tell = [&im](GameObject* self, GameObject* other, Collision c) {
            if (self->destroyed() || other->destroyed()) return;
            c.other = other;
            c.otherTag = other->tag();
            std::vector<Component*>& listeners = im.listeners;
            listeners.clear();
            for (auto& comp : self->components()) listeners.push_back(comp.get());
            for (Component* comp : listeners)
                if (!comp->destroyed()) comp->OnCollisionEnter(c);
        };
        Collision ca;
        ca.point = r.point;
        ca.normal = r.normalOnB;  // points from b towards a
        ca.relativeVelocity = r.velocityA - r.velocityB;
        Collision cb = ca;
        cb.normal = -r.normalOnB;
        cb.relativeVelocity = r.velocityB - r.velocityA;
        tell(oa, ob, ca);
        if (im.FindById(r.a) && im.FindById(r.b)) tell(ob, oa, cb);
    }
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}
void Physics::SetGravity(const glm::vec3& gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

}  // namespace engine
