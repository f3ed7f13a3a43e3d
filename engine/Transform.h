#pragma once
// Position, rotation and scale of a scene object, with parenting. World values are derived from
// the parent chain on demand, so moving a parent moves its children with no bookkeeping.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Work that writes a transform and is put off until the transform is looked at: an animator's pose
// waits until something reads a bone. Reading or writing the transform, or the world pose of
// anything under it, runs the work first, so no reader ever sees a stale value.
struct DeferredWrite {
    virtual ~DeferredWrite() = default;
    virtual void Flush() = 0;
    bool pending = false;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition() const {
        Settle();
        return localPosition_;
    }
    glm::quat localRotation() const {
        Settle();
        return localRotation_;
    }
    glm::vec3 localScale() const {
        Settle();
        return localScale_;
    }
    void SetLocalPosition(const glm::vec3& p) {
        Settle();
        localPosition_ = p;
    }
    void SetLocalRotation(const glm::quat& q) {
        Settle();
        localRotation_ = glm::normalize(q);
    }
    void SetLocalScale(const glm::vec3& s) {
        Settle();
        localScale_ = s;
    }
    // The deferred work that writes this transform (null: none).
    void SetDeferredWrite(std::shared_ptr<DeferredWrite> write) { deferred_ = std::move(write); }

    // A transform with no parent is its own world pose: that answer is read inline.
    glm::vec3 position() const {
        Settle();
        return parent_ ? ParentedPosition() : localPosition_;
    }
    glm::quat rotation() const {
        Settle();
        return parent_ ? ParentedRotation() : localRotation_;
    }
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    // Euler angles in degrees, applied z, then x, then y (yaw last), as the court code expects.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Turns so that forward points at the target, keeping up as close to worldUp as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // about the local axes

    glm::mat4 localToWorldMatrix() const;
    // The matrix of one link of the chain (what localToWorldMatrix multiplies for each transform),
    // so a caller can keep a root's three values and build its matrix only if it is needed.
    static glm::mat4 LinkMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }

    Transform* parent() const { return parent_; }
    // keepWorld keeps the world pose when changing parent (the engine default).
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    // Finds a descendant by a '/'-separated path of names ("Racket/RacketCenter").
    Transform* Find(std::string_view path) const;
    // Finds the first descendant with this name at any depth.
    Transform* FindDeep(std::string_view name) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Changes whenever any object's place in a hierarchy or its set of components changes
    // (parenting, creation, destruction, components added or destroyed), so a cache of a tree's
    // shape (the 2D canvas keeps one) knows at a glance that it still holds.
    static std::uint64_t structureVersion() { return structureVersion_; }
    static void NoteStructureChange() { ++structureVersion_; }

private:
    glm::vec3 ParentedPosition() const;
    glm::quat ParentedRotation() const;
    void Settle() const {
        if (deferred_ && deferred_->pending) deferred_->Flush();
    }

    static inline std::uint64_t structureVersion_ = 1;

    GameObject* owner_;
    std::shared_ptr<DeferredWrite> deferred_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

glm::quat EulerToQuat(const glm::vec3& degrees);
// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
