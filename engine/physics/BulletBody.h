/*
 * Ties one GameObject to the Bullet shape, motion state and body built for it, and converts
 * vectors and quaternions between glm and Bullet.
 */
#pragma once
// Private to engine/physics: one scene object's Bullet body and the components it was built from.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Rigidbody;
class Collider;

struct BodyHandle {
    std::uint64_t id = 0;
    GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    Collider* collider = nullptr;
    // Members are destroyed in reverse order, so the body goes before the motion state and shape
    // it points to.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    bool dirty = true;
    bool dynamic = false;
    // Pose last exchanged with the transform; a transform that differs has been moved and carries
    // the body along.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocityBeforeSubstep{0.0f};
};

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    // glm's constructor takes w first, Bullet's takes it last.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine
