#pragma once
// The running game: every scene object, the component call order, the routine scheduler and the
// clocks. One world exists at a time (World::Current()); Reset() starts a fresh one, as a new run
// of the program would.
//
// One frame, the same for the window and the headless backend:
//   input -> physics steps due (each: FixedUpdate, systems step, collision reports, routines
//   waiting for the step) -> Start of new components -> Update -> routines -> LateUpdate ->
//   deferred destroys -> pending scene load -> render.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

// Something stepped with the physics clock (the physics world is one). Registered by the engine
// service that owns it; called after the components' FixedUpdate.
class FixedStepSystem {
public:
    virtual ~FixedStepSystem() = default;
    virtual void Step(float dt) = 0;
};

// Something that runs once per frame outside the component order: input before the frame,
// drawing after it. The window backend registers one; headless runs have none.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}
    virtual void EndFrame() {}
};

struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    bool running = false;  // guards against resuming a routine from inside itself
    bool stopped = false;  // stopped while running; destroyed when it next suspends
};

class World {
public:
    // Inline: every clock read and many hooks ask for it, several times a frame.
    static World& Current() { return current_ ? *current_ : Create(); }
    // Destroys everything (OnDestroy is called) and starts a new world with fresh clocks.
    static void Reset();
    // Increases with every Reset; lets lazily created statics know they belong to an older run.
    static std::uint64_t Generation();

    ~World();

    // Advances one frame by realDelta seconds of real time.
    void Tick(double realDelta);

    GameObject* CreateObject(std::string name);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys now, calling OnDisable/OnDestroy; used by scene changes and Reset.
    void DestroyImmediate(GameObject* object);

    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (!c->destroyed_ && c->owner_->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->destroyed_ && (includeInactive || c->owner_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    GameObject* FindObject(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

    // Routines.
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(RoutineId id) const;
    std::size_t routineCount() const { return routines_.size(); }

    // Systems (physics, window). The world does not own them.
    void AddFixedStepSystem(FixedStepSystem* system);
    void RemoveFixedStepSystem(FixedStepSystem* system);
    void AddFrameSystem(FrameSystem* system);
    void RemoveFrameSystem(FrameSystem* system);

    // Runs once at the end of every frame; used by the preferences store's safety flush.
    Event<> onEndOfFrame;

    // When the world next needs a frame for reasons of its own, on its real-time clock
    // (clocks().realtime): at once for a routine waiting a frame, a physics step or a condition,
    // the end of a timed wait, or a time a component asked for. Infinity: nothing but input will
    // change anything. A window that draws only what changed rests until then.
    double NextFrameDue() const;
    // A component that will change what is shown at a known time (a delayed tween, a countdown's
    // next second) asks for a frame then, so a resting window does not sleep past it. The earliest
    // time asked for stands until a frame reaches it; whoever still needs a later one asks again
    // in its next update.
    void RequestFrame(double atRealtime);

    // Clock state, read through Time.
    struct Clocks {
        double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0, realtime = 0;
        double fixedTime = 0, accumulator = 0;
        float timeScale = 1.0f;
        long long frameCount = 0, fixedStepCount = 0;
        bool inFixedStep = false;
    };
    const Clocks& clocks() const { return clocks_; }
    Clocks& mutableClocks() { return clocks_; }

    // Scene change hook: the scene manager destroys non-persistent objects through this.
    void DestroyNonPersistent();
    // Scene loads requested during a frame run at its end.
    void RequestEndOfFrame(std::function<void()> action);

    // Component bookkeeping for GameObject.
    void Register(Component* component);
    void Awaken(Component* component);
    void EnableHooks(Component* component, bool nowEnabled);

private:
    friend class Component;
    // The passes over components in creation order, one call list each.
    enum Hook { kFixedHook, kUpdateHook, kLateHook, kHookCount };

    World() = default;
    static World& Create();
    void RunHook(Hook hook);
    void Stamp(Hook hook) { hookedVersion_[hook] = ++listVersions_; }
    // The same world as the slot that owns it (World.cpp), or null when there is none yet.
    static inline World* current_ = nullptr;
    void RunStarts();
    void RunFixedStep();
    void ResumeRoutines(bool fixedPhase);
    bool Resume(RoutineEntry& entry);
    // Most passes destroy nothing: the check stays inline.
    void FlushDestroyed() {
        if (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) RunDestroys();
    }
    void RunDestroys();
    void DestroyTree(GameObject* object);
    void Unregister(Component* component);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order: the call order of every hook
    // By hook: the components whose hook is not known to be the empty default, in creation
    // order, and a stamp that changes with the list (unique across the lists).
    std::vector<Component*> hooked_[kHookCount];
    std::uint64_t hookedVersion_[kHookCount] = {};
    std::uint64_t listVersions_ = 0;
    bool unusedHookSeen_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutine_ = 0;
    std::vector<FixedStepSystem*> fixedSystems_;
    std::uint64_t fixedVersion_ = 0;  // a stamp from listVersions_, like hookedVersion_
    std::vector<FrameSystem*> frameSystems_;
    std::vector<std::function<void()>> endOfFrame_;
    Clocks clocks_;
    double frameRequested_ = kNever;
    bool tearingDown_ = false;

    // Copies of the call lists taken before each pass (hooks may add and remove), kept from frame
    // to frame so a steady frame allocates nothing. A pass inside a pass (a hook that ticks)
    // takes the next copy; a deque keeps the outer ones in place. A copy taken of a list with a
    // version is taken again only when the version has changed since.
    template <class T>
    struct Scratch {
        struct Copy {
            std::vector<T> list;
            std::uint64_t version = kUnversioned;
        };
        std::deque<Copy> lists;
        std::size_t depth = 0;
    };
    static constexpr std::uint64_t kUnversioned = ~std::uint64_t{0};
    static constexpr double kNever = 1e300;
    template <class T>
    class Snapshot {
    public:
        Snapshot(Scratch<T>& s, const std::vector<T>& from, std::uint64_t version = kUnversioned) : s_(s) {
            if (s_.depth == s_.lists.size()) s_.lists.emplace_back();
            auto& copy = s_.lists[s_.depth++];
            list_ = &copy.list;
            if (version == kUnversioned || copy.version != version) list_->assign(from.begin(), from.end());
            copy.version = version;
        }
        ~Snapshot() { --s_.depth; }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        std::vector<T>& operator*() { return *list_; }

    private:
        Scratch<T>& s_;
        std::vector<T>* list_;
    };
    Scratch<Component*> componentScratch_;
    Scratch<FixedStepSystem*> fixedScratch_;
    Scratch<FrameSystem*> frameScratch_;
    Scratch<RoutineId> routineScratch_;
};

}  // namespace engine
