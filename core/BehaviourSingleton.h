#pragma once
// Scene-component singletons: the one component of type T in the loaded scenes, or a new object
// named after T that survives scene changes. Once any T has been destroyed (the application is
// quitting), Instance() returns null for the rest of the run.
//
// Main thread only, like the scenes they live in: finding, creating and destroying components is
// the world's work, which happens on the engine's main thread alone, so there is no lock (one here
// could not make the world's search and creation safe from another thread anyway).
#include <cstdint>
#include <optional>
#include <string>

#include "core/BehaviourInit.h"
#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace singleton_detail {

template <class T>
struct State {
    T* held = nullptr;
    std::uint64_t heldGeneration = 0;
    std::optional<std::uint64_t> quittingGeneration;
};

template <class T>
State<T>& StateOf() {
    static State<T> state;
    return state;
}

template <class T, bool kCallInit>
T* Instance() {
    auto& s = StateOf<T>();
    const std::uint64_t generation = engine::World::Generation();
    // A new world is a new run of the game: what an older run held or destroyed is gone.
    if (s.heldGeneration != generation) s.held = nullptr;
    if (s.quittingGeneration == generation) {
        // Lifetime chatter stays at debug: it is expected at every exit and nothing a user can act on.
        engine::Log::Debug("[Singleton] Instance '" + TypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (!s.held) {
        auto found = engine::World::Current().FindObjectsOfType<T>();
        if (!found.empty()) {
            s.held = found.front();
            s.heldGeneration = generation;
            if (found.size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
                return s.held;
            }
            engine::Log::Debug("[Singleton] Using instance already created: " + s.held->gameObject().name());
        } else {
            engine::GameObject* object = engine::GameObject::Create(TypeName<T>());
            s.held = object->AddComponent<T>();
            s.heldGeneration = generation;
            if constexpr (kCallInit) s.held->Init();
            engine::GameObject::DontDestroyOnLoad(object);
            engine::Log::Debug("[Singleton] An instance of " + TypeName<T>() +
                               " is needed in the scene, so '" + object->name() +
                               "' was created with DontDestroyOnLoad.");
        }
    }
    return s.held;
}

// Called from the base destructor, where the object is no longer a T: compare addresses only.
template <class T>
void OnDestroyed(const void* self) {
    auto& s = StateOf<T>();
    s.quittingGeneration = engine::World::Generation();
    if (static_cast<const void*>(s.held) == self) s.held = nullptr;
}

}  // namespace singleton_detail

template <class T>
class BehaviourSingleton : public engine::Component {
public:
    static T* Instance() { return singleton_detail::Instance<T, false>(); }
    static T* instance() { return Instance(); }
    ~BehaviourSingleton() override { singleton_detail::OnDestroyed<T>(static_cast<const void*>(this)); }
};

template <class T>
class BehaviourSingletonInit : public BehaviourInit {
public:
    static T* Instance() { return singleton_detail::Instance<T, true>(); }
    static T* instance() { return Instance(); }
    ~BehaviourSingletonInit() override { singleton_detail::OnDestroyed<T>(static_cast<const void*>(this)); }
};
