/*
 * Passes creation, lookup, destruction and routines on to the current World, and decides here when
 * components are awakened, enabled or disabled. An object counts as active only if it and all its
 * ancestors are; Attach, SetActive and SetEnabled check this before they ask the World to run
 * hooks.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name));
}
GameObject* GameObject::Find(std::string_view name) {
    return World::Current().FindObject(name);
}
void GameObject::Destroy(GameObject* object) {
    World::Current().Destroy(object);
}
void GameObject::Destroy(Component* component) {
    World::Current().Destroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root of the hierarchy, whichever object in it was passed.
    if (object) object->transform().root()->gameObject().persistent_ = true;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (!active_) return false;
    const Transform* p = transform_.parent();
    return p ? p->gameObject().activeInHierarchy() : true;
}

// The owner is set and the component stored before the World hears of it, because hooks may
// already use the owner or look up components.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Transform::NoteStructureChange();
    World& world = World::Current();
    world.Register(raw);
    // A component added to a destroyed object is marked destroyed as well and gets no hooks.
    if (destroyed_) {
        raw->destroyed_ = true;
        return;
    }
    if (activeInHierarchy()) {
        world.Awaken(raw);
        // Awake may have deactivated the object (or destroyed the component).
        if (raw->enabled_ && activeInHierarchy()) world.EnableHooks(raw, true);
    }
}

// Under an inactive parent only the flag changes: before and after are both false, so no hooks run
// until the parent is activated.
void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool before = activeInHierarchy();
    active_ = active;
    bool after = activeInHierarchy();
    if (before != after) PropagateActivation(after);
}

void GameObject::PropagateActivation(bool nowActive) {
    World& world = World::Current();
    // Snapshot: a hook may add components.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        if (nowActive) {
            world.Awaken(c);
            // Asked again for each component, since a hook just run may have switched the object
            // off.
            if (c->enabled_ && activeInHierarchy()) world.EnableHooks(c, true);
        } else {
            world.EnableHooks(c, false);
            world.StopRoutinesOf(c);
        }
    }
    // Iterates over a copy, as hooks may change the child list. A child that is itself switched
    // off stays inactive either way, so its whole branch is skipped.
    for (Transform* child : std::vector<Transform*>(transform_.children())) {
        if (child->gameObject().active_) child->gameObject().PropagateActivation(nowActive);
    }
}

// --- Component ------------------------------------------------------------------------------

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag is stored; PropagateActivation reads it when the object
    // becomes active.
    if (destroyed_ || !owner_->activeInHierarchy()) return;
    World& world = World::Current();
    world.Awaken(this);
    world.EnableHooks(this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    World::Current().StopRoutine(id);
}
void Component::StopAllRoutines() {
    World::Current().StopRoutinesOf(this);
}

}  // namespace engine
