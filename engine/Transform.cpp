/*
 * Keeps each object's pose relative to its parent and works out world values by walking up the
 * parent chain. Reads and writes settle deferred work first, so a postponed pose cannot later
 * overwrite a newer value. World setters turn their argument into the parent's space and store it
 * as a local value; the matrices, point conversions and LookAt build on the same chain. Parent and
 * child pointers are kept in step by SetParent and the destructor, and own nothing.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/GameObject.h"

namespace engine {

Transform::~Transform() {
    NoteStructureChange();
    if (parent_) std::erase(parent_->children_, this);
    // Children outlive this transform as roots; they keep their local values, which now count as
    // world values.
    for (Transform* c : children_) c->parent_ = nullptr;
}

glm::vec3 Transform::ParentedPosition() const {
    return parent_->TransformPoint(localPosition_);
}

glm::quat Transform::ParentedRotation() const {
    return parent_->rotation() * localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    Settle();
    // Scales multiply axis by axis and ignore rotation, so under a turned, unevenly scaled parent
    // this only approximates the real shape.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    Settle();
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(const glm::quat& q) {
    Settle();
    // Since world = parent * local, local = inverse(parent) * world. Normalizing keeps rounding
    // from building up over repeated sets.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}

glm::quat EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. With (0, 90, 0) only the yaw is left, and forward turns
    // from +z to +x.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of EulerToQuat (y * x * z order); angles in [0, 360).
    glm::mat3 m = glm::mat3_cast(q);
    // For y * x * z this matrix entry is -sin(x). Rounding can push it just past 1, where asin
    // would give NaN, hence the clamp.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about the same axis
        // and cannot be told apart: roll is set to 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    }
    return deg;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    Settle();
    localRotation_ = EulerToQuat(degrees);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& worldUp) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 dir = glm::normalize(forward);
    glm::vec3 up = glm::dot(worldUp, worldUp) < 1e-12f ? glm::vec3(0, 1, 0) : glm::normalize(worldUp);
    // An up almost parallel to the view direction gives a cross product near zero. Looking
    // straight up (0, 1, 0) with the default up, +z steps in and right comes out as -x.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) {
        up = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    }
    // Our frame has +z forward and +x right: the basis is (right, up, forward).
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 trueUp = glm::cross(dir, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, dir)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    Settle();
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation_ = glm::normalize(localRotation_ * EulerToQuat(eulerDegrees));
}

glm::mat4 Transform::LinkMatrix(const glm::vec3& position, const glm::quat& rotation,
                                const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    Settle();
    glm::mat4 local = LinkMatrix(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose has to be read before the parent changes, as it is derived from the old
    // chain.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    NoteStructureChange();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale per axis: world scale 3 under a parent of scale 2 gives
        // local 1.5.
        localScale_ = ws / ps;
    }
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // Each step takes the first child of that name and never backtracks to a namesake. An empty
    // path returns this transform, and a trailing slash is ignored.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
        // Goes depth first: a match deep under the first child wins over a direct second child.
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
