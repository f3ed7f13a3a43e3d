#pragma once
// Base of everything attached to a scene object. The world calls the hooks in a fixed order:
// Awake (when added to an active object, or when the object first becomes active), OnEnable,
// Start (before the component's first Update), then every frame FixedUpdate (per physics step),
// Update and LateUpdate; OnDisable and OnDestroy at the end.
#include <cstdint>
#include <string>

#include "engine/Collision.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it stops when the component is destroyed or its
    // object is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;

    // The frame hooks, which only the world calls (an override may be public). Most components
    // have no use for some of them: the defaults tell the world, which then leaves that hook of
    // the component out of its passes. They are private so that no override can call a default
    // and be taken for a component without the hook.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    void NoteHookUnused(int hook);

    GameObject* owner_ = nullptr;
    std::uint8_t unusedHooks_ = 0;  // by World::Hook: hooks whose default was reached
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace engine
