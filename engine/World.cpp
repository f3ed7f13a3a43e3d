/*
 * Owns the game objects, drives the frame and runs the routines. Tick moves the clocks, starts new
 * components, runs as many physics steps as the gathered game time covers, then Update, routines,
 * LateUpdate and end-of-frame work, flushing destroys between phases. Destroy only marks and
 * queues; hooks and freeing follow when RunDestroys drains the queues. Callbacks may create,
 * destroy or stop almost anything, so loops work on snapshots or moved-out lists, and routines are
 * looked up again by id.
 */
#include "engine/World.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
// At exit the world ends as Reset() ends it: singletons destroyed after it (a service that pumps
// each frame, say) then see a finished run and no world, instead of one already freed.
struct WorldSlot {
    std::unique_ptr<World> world;
    // The body runs while the member is still alive and leaves it empty, so the member's own
    // destructor has nothing to free.
    ~WorldSlot() { World::Reset(); }
};
std::unique_ptr<World>& CurrentSlot() {
    static WorldSlot slot;
    return slot.world;
}
// Frame times add up with rounding: 30 frames of 2/60 s must still count as one second.
constexpr double kClockTolerance = 1e-9;
std::uint64_t& GenerationSlot() {
    static std::uint64_t generation = 1;
    return generation;
}
}  // namespace

// An existing world is returned as it is; a fresh one needs Reset first.
World& World::Create() {
    auto& slot = CurrentSlot();
    if (!slot) slot.reset(new World());
    current_ = slot.get();
    return *slot;
}

void World::Reset() {
    auto& slot = CurrentSlot();
    // As unique_ptr::reset does: the slot is empty before the old world's teardown runs.
    World* old = slot.release();
    current_ = nullptr;
    delete old;
    // Rises after the teardown, even if there was no world, so a number noted earlier no longer
    // matches.
    ++GenerationSlot();
}

std::uint64_t World::Generation() {
    return GenerationSlot();
}

World::~World() {
    tearingDown_ = true;
    // Roots first in creation order; each takes its children with it.
    while (!objects_.empty()) {
        GameObject* root = nullptr;
        for (auto& o : objects_)
            if (!o->transform().parent()) {
                root = o.get();
                break;
            }
        // Should no root turn up, the first object goes instead, so the loop always shrinks the
        // list.
        if (!root) root = objects_.front().get();
        DestroyTree(root);
    }
    // Destroying the objects stopped the routines their components owned; this frees frames that
    // are still left.
    for (auto& entry : routines_)
        if (entry.handle) entry.handle.destroy();
    routines_.clear();
}

GameObject* World::CreateObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    return objects_.back().get();
}

// A new component joins every hook list, since its overrides are unknown here. The base hooks
// report themselves when first run, and RunHook then takes the component off those lists.
void World::Register(Component* component) {
    components_.push_back(component);
    for (int h = 0; h < kHookCount; ++h) {
        hooked_[h].push_back(component);
        Stamp(static_cast<Hook>(h));
    }
}

// Reached when a component does not override the hook. An override must not call this base
// version, or its component leaves the list after the pass.
void Component::Update() {
    NoteHookUnused(World::kUpdateHook);
}
void Component::FixedUpdate() {
    NoteHookUnused(World::kFixedHook);
}
void Component::LateUpdate() {
    NoteHookUnused(World::kLateHook);
}
void Component::NoteHookUnused(int hook) {
    unusedHooks_ = static_cast<std::uint8_t>(unusedHooks_ | (1u << hook));
    World::Current().unusedHookSeen_ = true;
}

void World::Awaken(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Set before the call, so a nested Awaken from inside Awake does nothing.
    c->awoken_ = true;
    c->Awake();
}

// The enabledCalled_ flag pairs the hooks: OnDisable follows only an OnEnable, and repeated calls
// with the same state do nothing.
void World::EnableHooks(Component* c, bool nowEnabled) {
    if (nowEnabled) {
        if (c->enabledCalled_ || c->destroyed_) return;
        c->enabledCalled_ = true;
        c->OnEnable();
        // Switching on, off and on again before the first start queues the component twice;
        // RunStarts checks started_, so Start still runs once.
        if (!c->started_) pendingStart_.push_back(c);
    } else {
        if (!c->enabledCalled_) return;
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    // Marked at once so nothing updates or finds it again this frame; the hooks run at the flush.
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->destroyed_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
        for (Transform* t : o->transform().children()) mark(&t->gameObject());
    };
    mark(object);
    Transform::NoteStructureChange();
    // Only the top object is queued, as DestroyTree takes the children with it. A child queued
    // earlier in the frame may stay in the queue too; RunDestroys copes with that.
    pendingDestroyObjects_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    Transform::NoteStructureChange();
    pendingDestroyComponents_.push_back(component);
}

// Runs the hooks and frees the whole tree before returning, so pointers into it must not be used
// afterwards.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    DestroyTree(object);
}

void World::DestroyTree(GameObject* object) {
    // Children first, so a parent's OnDestroy still sees a consistent (childless) hierarchy.
    while (!object->transform().children().empty()) {
        // Ends because each call detaches its object through SetParent below, which shortens this
        // list.
        DestroyTree(&object->transform().children().back()->gameObject());
    }
    // OnDisable goes only to a component that had OnEnable, and OnDestroy only to one that was
    // awoken. Routines stop after the hooks, so one started in OnDestroy is caught as well.
    for (auto& c : object->components_) {
        c->destroyed_ = true;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        StopRoutinesOf(c.get());
        Unregister(c.get());
    }
    // Local values are left alone, since nobody needs the world pose any more; the aim is to leave
    // the parent's child list.
    object->transform().SetParent(nullptr, false);
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const std::unique_ptr<GameObject>& o) { return o.get() == object; });
    if (it != objects_.end()) {
        // Moved out before the erase, so the object dies once objects_ is whole again and its
        // destructor never meets a half-changed list.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        objects_.erase(it);
    }
}

void World::Unregister(Component* component) {
    std::erase(components_, component);
    for (int h = 0; h < kHookCount; ++h)
        if (std::erase(hooked_[h], component) > 0) Stamp(static_cast<Hook>(h));
    std::erase(pendingStart_, component);
}

void World::RunDestroys() {
    // Hooks may destroy more, so this repeats until both queues are empty; each queue is moved out
    // first so that additions don't disturb the walk. Components come before objects because a
    // queued component may sit on a queued object, and freeing the object first would leave its
    // pointer dangling.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (Component* c : comps) {
            GameObject* owner = c->owner_;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            StopRoutinesOf(c);
            Unregister(c);
            auto& list = owner->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (GameObject* o : objs) {
            // An object may already have gone with an ancestor or through DestroyImmediate. The
            // test compares addresses only and does not touch the object.
            bool alive = std::any_of(objects_.begin(), objects_.end(),
                                     [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
            if (alive) DestroyTree(o);
        }
    }
}

// The first match in creation order wins; inactive objects and those marked destroyed are passed
// over.
GameObject* World::FindObject(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->destroyed_) out.push_back(o.get());
    return out;
}

void World::DestroyNonPersistent() {
    // RootObjects returns a copy, so destroying is fine while looping. Only a root's persistent_
    // flag counts: a child shares its root's fate.
    for (GameObject* root : RootObjects())
        if (!root->persistent_) DestroyTree(root);
}

// Runs once, at the end of the frame. A request made by such an action waits for the next frame,
// as Tick has moved the list out by then.
void World::RequestEndOfFrame(std::function<void()> action) {
    endOfFrame_.push_back(std::move(action));
}

// --- routines -------------------------------------------------------------------------------

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    if (!routine) return 0;
    if (!owner || owner->destroyed_ || !owner->owner_->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because its object is inactive or destroyed");
        return 0;
    }
    RoutineId id = ++nextRoutine_;
    // Release hands the coroutine frame to the entry; from here Resume, StopRoutine or the world's
    // destructor must destroy it.
    routines_.push_back({id, owner, routine.Release(), false});
    // Runs at once up to its first wait, as callers expect (a routine may finish right here).
    Resume(routines_.back());
    // The id is returned even if the routine has already finished; IsRoutineRunning then says
    // false.
    return id;
}

bool World::Resume(RoutineEntry& entryRef) {
    RoutineId id = entryRef.id;
    // A coroutine that is executing must not be resumed again, so a nested attempt is turned away.
    if (entryRef.running || !entryRef.handle) return false;
    entryRef.running = true;
    // A copy, because the entry may move or vanish while the body runs.
    Routine::Handle h = entryRef.handle;
    h.promise().wait = {};
    h.resume();  // may start or stop routines: entryRef may be gone
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& e) { return e.id == id; });
    if (it == routines_.end()) return true;
    it->running = false;
    // The body has suspended or finished by now, which destroying a coroutine frame requires.
    if (it->stopped || h.done()) {
        h.destroy();
        routines_.erase(it);
    }
    return true;
}

void World::StopRoutine(RoutineId id) {
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& e) { return e.id == id; });
    if (it == routines_.end()) return;
    if (it->running) {
        // A routine stopping itself (or its owner) is still executing: Resume destroys its frame
        // once it has suspended.
        it->stopped = true;
        // The component may be freed before the routine suspends, so the entry lets go of it.
        it->owner = nullptr;
        return;
    }
    it->handle.destroy();
    routines_.erase(it);
}

void World::StopRoutinesOf(const Component* owner) {
    // Ids are gathered first because StopRoutine erases from routines_.
    std::vector<RoutineId> ids;
    for (auto& e : routines_)
        if (e.owner == owner) ids.push_back(e.id);
    for (RoutineId id : ids) StopRoutine(id);
}

bool World::IsRoutineRunning(RoutineId id) const {
    if (id == 0) return false;
    for (auto& e : routines_)
        if (e.id == id) return !e.stopped;
    return false;
}

void World::ResumeRoutines(bool fixedPhase) {
    if (routines_.empty()) return;
    // Routines started during this pass are not among the ids and wait for a later one.
    Snapshot<RoutineId> snapshot(routineScratch_, {});
    std::vector<RoutineId>& ids = *snapshot;
    for (auto& e : routines_) ids.push_back(e.id);
    for (RoutineId id : ids) {
        auto it = std::find_if(routines_.begin(), routines_.end(),
                               [id](const RoutineEntry& e) { return e.id == id; });
        if (it == routines_.end() || it->running || it->stopped) continue;
        const WaitState& w = it->handle.promise().wait;
        bool due = false;
        switch (w.kind) {
            case WaitKind::FixedStep:
                // The step count has already risen for this step when RunFixedStep resumes
                // routines.
                due = fixedPhase && clocks_.fixedStepCount > w.fixedStep;
                break;
            case WaitKind::None:
            case WaitKind::Frame:
                // The strict comparison holds a wait until a later frame than the one it recorded,
                // even if its time is already up.
                due = !fixedPhase && clocks_.frameCount > w.frame;
                break;
            case WaitKind::GameSeconds:
                due =
                    !fixedPhase && clocks_.frameCount > w.frame && clocks_.time + kClockTolerance >= w.until;
                break;
            case WaitKind::RealSeconds:
                due = !fixedPhase && clocks_.frameCount > w.frame &&
                      clocks_.realtime + kClockTolerance >= w.until;
                break;
            case WaitKind::Until:
                // The condition is evaluated at most once per pass, and not before the frame test
                // holds. A wait with no condition stays pending.
                due = !fixedPhase && clocks_.frameCount > w.frame && w.condition && w.condition();
                break;
            case WaitKind::Routine:
                due = !fixedPhase && clocks_.frameCount > w.frame && !IsRoutineRunning(w.routine);
                break;
        }
        if (due) Resume(*it);
    }
}

// Gives the real time at which a frame is next needed, so a caller can idle until then. Timed
// waits and RequestFrame have a known moment; any other wait kind may end at the next frame and
// makes the answer "now".
double World::NextFrameDue() const {
    double due = frameRequested_;
    for (const RoutineEntry& e : routines_) {
        if (e.stopped) continue;
        const WaitState& w = e.handle.promise().wait;
        switch (w.kind) {
            case WaitKind::GameSeconds:
                // Game time left is stretched by the scale: until 5 at game time 3, scale 0.5 and
                // real time 10 gives 10 + 2 / 0.5 = 14. At scale 0 the wait cannot end, so it asks
                // for no frame.
                if (clocks_.timeScale > 0.0f)
                    due = std::min(due, clocks_.realtime + (w.until - clocks_.time) / clocks_.timeScale);
                break;
            case WaitKind::RealSeconds:
                due = std::min(due, w.until);
                break;
            default:
                return clocks_.realtime;
        }
    }
    return due;
}

void World::RequestFrame(double atRealtime) {
    // Only the earliest request is kept; Tick clears it once its time is reached.
    frameRequested_ = std::min(frameRequested_, atRealtime);
}

// --- systems --------------------------------------------------------------------------------

void World::AddFixedStepSystem(FixedStepSystem* s) {
    fixedSystems_.push_back(s);
    fixedVersion_ = ++listVersions_;
}
void World::RemoveFixedStepSystem(FixedStepSystem* s) {
    if (std::erase(fixedSystems_, s) > 0) fixedVersion_ = ++listVersions_;
}
void World::AddFrameSystem(FrameSystem* s) {
    frameSystems_.push_back(s);
}
void World::RemoveFrameSystem(FrameSystem* s) {
    std::erase(frameSystems_, s);
}

// --- the frame ------------------------------------------------------------------------------

void World::RunStarts() {
    // A Start may enable further components; the loop starts them in the same call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            // One disabled since it was queued is dropped here; EnableHooks queues it again when
            // it is next enabled.
            if (c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunHook(Hook hook) {
    {
        Snapshot<Component*> snapshot(componentScratch_, hooked_[hook], hookedVersion_[hook]);
        for (Component* c : *snapshot) {
            // Tested right before each call, so a component destroyed or disabled earlier in the
            // same pass is skipped.
            if (c->destroyed_ || !c->started_ || !c->enabledCalled_) continue;
            switch (hook) {
                case kFixedHook:
                    c->FixedUpdate();
                    break;
                case kUpdateHook:
                    c->Update();
                    break;
                case kLateHook:
                    c->LateUpdate();
                    break;
                case kHookCount:
                    break;
            }
        }
    }
    if (!unusedHookSeen_) return;
    // Some defaults ran (each once per component): those components leave the lists they ran for.
    unusedHookSeen_ = false;
    // Checks every hook's list, not just the one that ran. A component with only Update overridden
    // runs the empty FixedUpdate and LateUpdate once each and then drops off both lists.
    for (int h = 0; h < kHookCount; ++h) {
        const unsigned bit = 1u << h;
        if (std::erase_if(hooked_[h], [bit](const Component* c) { return (c->unusedHooks_ & bit) != 0; }) > 0)
            Stamp(static_cast<Hook>(h));
    }
}

void World::RunFixedStep() {
    clocks_.inFixedStep = true;
    // Advanced before the hook, so FixedUpdate sees the time at the end of its step.
    clocks_.fixedTime += Time::kFixedDeltaTime;
    RunHook(kFixedHook);
    // Components marked in FixedUpdate are gone before the systems step.
    FlushDestroyed();
    {
        Snapshot<FixedStepSystem*> systems(fixedScratch_, fixedSystems_, fixedVersion_);
        for (FixedStepSystem* s : *systems) s->Step(static_cast<float>(Time::kFixedDeltaTime));
    }
    FlushDestroyed();
    // Must come before ResumeRoutines, which compares this count with the one a waiting routine
    // recorded.
    ++clocks_.fixedStepCount;
    ResumeRoutines(true);
    FlushDestroyed();
    clocks_.inFixedStep = false;
}

void World::Tick(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    if (!frameSystems_.empty()) {
        // BeginFrame runs before the clocks move and so still reads the previous frame's times.
        Snapshot<FrameSystem*> systems(frameScratch_, frameSystems_);
        for (FrameSystem* s : *systems) s->BeginFrame();
    }

    Clocks& c = clocks_;
    ++c.frameCount;
    // A 2 s hitch counts as 1/3 s of frame time, which limits the physics catch-up below, while
    // realtime takes the full 2 s.
    c.unscaledDeltaTime = std::min(realDelta, Time::kMaximumDeltaTime);
    c.unscaledTime += c.unscaledDeltaTime;
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.time += c.deltaTime;
    c.realtime += realDelta;
    if (frameRequested_ <= c.realtime + kClockTolerance) frameRequested_ = kNever;

    // Runs before the physics steps, so waiting components have had Start before their first
    // FixedUpdate.
    RunStarts();
    c.accumulator += c.deltaTime;
    // A tiny tolerance keeps 0.02 steps from slipping a frame through rounding.
    while (c.accumulator + 1e-9 >= Time::kFixedDeltaTime) {
        // The remainder carries over: at 60 frames a second 0.0167 gives no step, then 0.0333
        // gives one and leaves 0.0133.
        c.accumulator -= Time::kFixedDeltaTime;
        RunFixedStep();
    }

    // Components enabled during the physics steps get their Start before this frame's Update.
    RunStarts();
    RunHook(kUpdateHook);
    FlushDestroyed();
    ResumeRoutines(false);
    FlushDestroyed();
    RunHook(kLateHook);
    FlushDestroyed();

    onEndOfFrame.Raise();
    if (!endOfFrame_.empty()) {
        auto actions = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& a : actions) a();
    }
    FlushDestroyed();

    if (frameSystems_.empty()) return;
    // Taken afresh, as systems may have been added or removed since BeginFrame.
    Snapshot<FrameSystem*> systems(frameScratch_, frameSystems_);
    for (FrameSystem* s : *systems) s->EndFrame();
}

}  // namespace engine
