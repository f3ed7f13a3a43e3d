/*
 * Advances each layer's state machine once per frame but puts off running the clips until a bone
 * or pose() is read. Advance picks transitions, moves clip and fade times, uses up triggers and
 * marks the link shared with the bound transforms as pending; FlushPose then blends the layers
 * upward from the rest pose and writes the bones. Adding layers or states flushes a pending pose
 * first, while parameter setters keep its old values aside. Layers must exist before their states,
 * and states before the transitions that name them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// Names of every parameter any animator has used; an id indexes the animators' value arrays.
struct Interned {
    // Transparent, so find() takes a string_view and a lookup by name builds no std::string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The two are inverse maps: names[ids[x]] is x. Entries are never removed or reordered, which
    // is what keeps an id stable.
    std::unordered_map<std::string, int, Hash, std::equal_to<>> ids;
    std::vector<std::string> names;
};
Interned& Names() {
    static Interned n;
    return n;
}
}  // namespace

Animator::ParameterId Animator::ParameterIdOf(std::string_view name) {
    Interned& n = Names();
    if (auto it = n.ids.find(name); it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

// The view points into the table's own string, so interning another name may invalidate it when
// the vector grows. Copy it to keep it.
std::string_view Animator::ParameterName(ParameterId id) {
    const Interned& n = Names();
    if (id < 0 || id >= static_cast<int>(n.names.size())) return "";
    return n.names[static_cast<std::size_t>(id)];
}

// A transform may still hold the link. With owner null its Flush does nothing, where it would
// otherwise call into a destroyed animator.
Animator::~Animator() {
    if (link_) {
        link_->owner = nullptr;
        link_->pending = false;
    }
}

// Binding again cuts the old link, so transforms bound earlier no longer reach this animator and a
// pose still pending for them is dropped unwritten. Null entries are allowed and keep their index;
// their bone is posed but written nowhere.
void Animator::Bind(std::vector<Transform*> bindings, Pose restPose) {
    if (link_) {
        link_->owner = nullptr;
        link_->pending = false;
    }
    link_ = std::make_shared<PoseLink>();
    link_->owner = this;
    bindings_ = std::move(bindings);
    for (Transform* t : bindings_)
        if (t) t->SetDeferredWrite(link_);
    rest_ = std::move(restPose);
    rest_.bones.resize(bindings_.size());
    pose_ = rest_;
    below_ = current_ = previous_ = rest_;
}

// BeforeChange calls this ahead of the write, so the copies hold what the last advance saw. If
// Speed was 3 then and is now set to 5, clips of the pending pose still read 3 and other callers
// read 5. Clearing posedLive_ makes later changes skip the copy, which would overwrite the 3.
void Animator::KeepPosedValues() {
    posedBools_ = bools_;
    posedFloats_ = floats_;
    posedLive_ = false;
}

// The three arrays share one size, so checking triggers_ covers all. New slots read just as a
// missing id does (unset, false, 0), so growing is not a change and needs no new version. The id
// must not be negative.
void Animator::Grow(ParameterId id) {
    const auto need = static_cast<std::size_t>(id) + 1;
    if (triggers_.size() >= need) return;
    // Room for every name known so far, so later ids rarely grow the arrays again.
    const std::size_t size = std::max(need, Names().names.size());
    triggers_.resize(size, kUnset);
    bools_.resize(size, 0);
    floats_.resize(size, 0.0f);
}

int Animator::AddLayer(std::string name) {
    FlushPose();
    layers_.push_back(Layer{});
    layers_.back().name = std::move(name);
    return static_cast<int>(layers_.size()) - 1;
}

int Animator::AddState(int layer, State state) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("[animation] AddState on a missing layer");
        return -1;
    }
    // The first state of an empty layer becomes current at once. Without this flush it would show
    // up in a pose whose advance never saw it.
    FlushPose();
    auto& l = layers_[static_cast<std::size_t>(layer)];
    state.releaseId = -1;
    ++valuesVersion_;
    l.states.push_back(std::move(state));
    // One candidate list per state: AdvanceLayer indexes fromState by the current state without a
    // check.
    l.fromState.resize(l.states.size());
    if (l.current < 0) l.current = 0;  // the first state is the layer's entry state
    return static_cast<int>(l.states.size()) - 1;
}

// All checks come before the first change to the layer, so a refused transition leaves its lists
// as they were.
bool Animator::AddTransition(int layer, Transition transition) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("[animation] AddTransition on a missing layer");
        return false;
    }
    auto& l = layers_[static_cast<std::size_t>(layer)];
    const int count = static_cast<int>(l.states.size());
    const bool fromOk = transition.from == kAnyState || (transition.from >= 0 && transition.from < count);
    if (!fromOk || transition.to < 0 || transition.to >= count) {
        Log::Error("[animation] Transition between missing states on layer " + l.name);
        return false;
    }
    if (transition.conditions.empty() && transition.exitTime < 0.0f) {
        // It would fire every frame and pin the layer in one state.
        Log::Error("[animation] Transition without conditions or exit time on layer " + l.name);
        return false;
    }
    ParameterId gate = -1;
    for (auto& c : transition.conditions) {
        c.id = ParameterIdOf(c.parameter);
        Grow(c.id);
        // One trigger is enough to rule a transition out early; any further ones are still tested
        // by ConditionsHold.
        if (c.kind == Condition::Kind::Trigger && gate < 0) gate = c.id;
    }
    l.gate.push_back(gate);
    const int index = static_cast<int>(l.transitions.size());
    Layer::Candidates& c =
        transition.from == kAnyState ? l.fromAny : l.fromState[static_cast<std::size_t>(transition.from)];
    // If a state's transitions 0 and 2 need a trigger and 1 tests a float, all holds 0, 1, 2 and
    // ungated holds 1. The order added is the priority.
    c.all.push_back(index);
    if (gate < 0) c.ungated.push_back(index);
    // Clip time moves on without a new valuesVersion_, so a layer with such a transition must test
    // it every frame. One that also has a trigger needs no mark, since a set trigger forces the
    // test anyway.
    if (gate < 0 && transition.exitTime >= 0.0f) c.timed = true;
    ++valuesVersion_;
    l.transitions.push_back(std::move(transition));
    return true;
}

// With duplicate names the first state added wins.
int Animator::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= layerCount()) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer lasts until the next AddState on this layer. Ask again for each edit: a change made
// through a kept pointer gets no new version, and a cached releaseId would stay in use.
Animator::State* Animator::MutableState(int layer, int state) {
    if (layer < 0 || layer >= layerCount()) return nullptr;
    auto& states = layers_[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    FlushPose();
    State& s = states[static_cast<std::size_t>(state)];
    s.releaseId = -1;  // the caller may rename the bool
    ++valuesVersion_;  // or change the length an exit time is measured in
    return &s;
}

void Animator::SetTrigger(ParameterId id) {
    if (id < 0) return;
    if (static_cast<std::size_t>(id) >= triggers_.size()) Grow(id);
    double& at = triggers_[static_cast<std::size_t>(id)];
    // Setting it twice counts once, and the later time replaces the earlier. A count above zero is
    // itself enough to make AdvanceLayer scan again.
    if (at == kUnset) ++triggersSet_;
    at = Time::timeExact();
}
void Animator::ResetTrigger(ParameterId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= triggers_.size()) return;
    double& at = triggers_[static_cast<std::size_t>(id)];
    // Two layers may have used the same trigger, so Advance can reset one id twice; only the first
    // reset may lower the count.
    if (at != kUnset) --triggersSet_;
    at = kUnset;
}
bool Animator::IsTriggerSet(ParameterId id) const {
    return id >= 0 && static_cast<std::size_t>(id) < triggers_.size() &&
           triggers_[static_cast<std::size_t>(id)] != kUnset;
}

bool Animator::GetBool(ParameterId id) const {
    const auto& v = posing_ && !posedLive_ ? posedBools_ : bools_;
    return id >= 0 && static_cast<std::size_t>(id) < v.size() && v[static_cast<std::size_t>(id)] != 0;
}

float Animator::GetFloat(ParameterId id) const {
    const auto& v = posing_ && !posedLive_ ? posedFloats_ : floats_;
    return id >= 0 && static_cast<std::size_t>(id) < v.size() ? v[static_cast<std::size_t>(id)] : 0.0f;
}

std::string_view Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return "";
    const auto& l = layers_[static_cast<std::size_t>(layer)];
    if (l.current < 0) return "";
    return l.states[static_cast<std::size_t>(l.current)].name;
}

// The time is not wrapped: 2.5 seconds into a looping state of length 1 this returns 2.5, and only
// RunClip folds it to 0.5.
float Animator::CurrentStateTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].time;
}

bool Animator::ConditionsHold(const Transition& t, const Layer& layer) const {
    // Measured on the unwrapped time: exitTime 0.8 with length 2 holds from 1.6 seconds on, in
    // later loops too. For an any-state transition the current state's length counts.
    if (t.exitTime >= 0.0f &&
        layer.time < t.exitTime * layer.states[static_cast<std::size_t>(layer.current)].length)
        return false;
    // Only the advance asks, never a clip, so the live values count; AddTransition grew the value
    // arrays past every id a condition names.
    for (const auto& c : t.conditions) {
        const auto i = static_cast<std::size_t>(c.id);
        switch (c.kind) {
            case Condition::Kind::Trigger:
                if (triggers_[i] == kUnset) return false;
                break;
            case Condition::Kind::If:
                if (bools_[i] == 0) return false;
                break;
            case Condition::Kind::IfNot:
                if (bools_[i] != 0) return false;
                break;
            case Condition::Kind::Greater:
                // Written as a negated comparison so that a NaN fails here and in Less. A value
                // equal to the threshold fails both.
                if (!(floats_[i] > c.threshold)) return false;
                break;
            case Condition::Kind::Less:
                if (!(floats_[i] < c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::Fires(const Layer& layer, int transition) const {
    const auto i = static_cast<std::size_t>(transition);
    const ParameterId gate = layer.gate[i];
    // The trigger arrays only grow, and AddTransition grew them past every id it saw.
    if (gate >= 0 && triggers_[static_cast<std::size_t>(gate)] == kUnset) return false;
    return ConditionsHold(layer.transitions[i], layer);
}

// With holdTime 0.5, time 0.45 and dt 0.1 the result is 0.5 while the bool is false and 0.55 once
// it is true. A time already past the hold is not pulled back if the bool turns false again.
float Animator::AdvanceState(State& state, float time, float dt) {
    if (state.holdTime >= 0.0f) {
        if (state.releaseId < 0) state.releaseId = ParameterIdOf(state.releaseBool);
        if (!GetBool(state.releaseId) && time <= state.holdTime) return std::min(time + dt, state.holdTime);
    }
    return time + dt;
}

void Animator::RunClip(const Layer& layer, int state, float time, Pose& pose) const {
    if (state < 0) return;
    const State& s = layer.states[static_cast<std::size_t>(state)];
    if (!s.clip) return;
    float t = time;
    // A looping clip at exactly its length starts over at 0, while one that does not loop stays on
    // its last moment. A length of 0 or less passes the time through and avoids fmod by zero.
    if (s.length > 0.0f) t = s.loop ? std::fmod(time, s.length) : std::min(time, s.length);
    s.clip(t, pose);
}

void Animator::AdvanceLayer(Layer& layer, float dt) {
    if (layer.current < 0) return;
    // Any-state transitions first, then the current state's, the first that holds wins. With no
    // trigger set (most frames) only those that need none can fire.
    const bool anyTrigger = triggersSet_ > 0;
    const Layer::Candidates& own = layer.fromState[static_cast<std::size_t>(layer.current)];
    const bool settled = !anyTrigger && !layer.fromAny.timed && !own.timed;
    const Transition* fired = nullptr;
    if (!(settled && layer.quietState == layer.current && layer.quietVersion == valuesVersion_)) {
        for (int i : anyTrigger ? layer.fromAny.all : layer.fromAny.ungated) {
            const Transition& t = layer.transitions[static_cast<std::size_t>(i)];
            // Otherwise an any-state transition on a bool that stays true would restart its own
            // target every frame. A state's own transition back to itself is not held to this
            // flag.
            if (t.to == layer.current && !t.canTransitionToSelf) continue;
            if (Fires(layer, i)) {
                fired = &t;
                break;
            }
        }
        if (!fired) {
            for (int i : anyTrigger ? own.all : own.ungated) {
                if (Fires(layer, i)) {
                    fired = &layer.transitions[static_cast<std::size_t>(i)];
                    break;
                }
            }
        }
        if (settled && !fired) {
            layer.quietState = layer.current;
            layer.quietVersion = valuesVersion_;
        }
    }
    State& before = layer.states[static_cast<std::size_t>(layer.current)];
    if (fired) {
        // A trigger set earlier in this frame, or after last frame's evaluation, starts the state at
        // the trigger's moment: clips that must reach a point a set time after the trigger stay
        // exact whichever component set it.
        float offset = 0.0f;
        double newest = -1.0;
        for (const auto& c : fired->conditions) {
            if (c.kind != Condition::Kind::Trigger) continue;
            usedTriggers_.push_back(c.id);
            newest = std::max(newest, triggers_[static_cast<std::size_t>(c.id)]);
        }
        // With dt 0.016, a trigger 0.010 old starts the state at 0.010; one that waited 2 seconds
        // for another condition is capped at 0.016. Without a trigger the state starts at 0.
        if (newest >= 0.0) offset = std::clamp(static_cast<float>(Time::timeExact() - newest), 0.0f, dt);
        // Only one outgoing state is kept: firing during a fade drops the older one. On a self
        // transition both indices are equal and only the two times differ.
        layer.previous = layer.current;
        layer.previousTime = AdvanceState(before, layer.time, dt);
        layer.current = fired->to;
        layer.time = offset;
        layer.fadeElapsed = offset;
        layer.fadeDuration = fired->duration;
    } else {
        layer.time = AdvanceState(before, layer.time, dt);
        if (layer.previous >= 0) {
            layer.previousTime =
                AdvanceState(layer.states[static_cast<std::size_t>(layer.previous)], layer.previousTime, dt);
            layer.fadeElapsed += dt;
        }
    }
    // A duration of 0 ends the fade in the same advance, giving a hard cut. It also keeps the
    // blend weight in ComputePose below 1.
    if (layer.previous >= 0 && layer.fadeElapsed >= layer.fadeDuration) layer.previous = -1;
}

void Animator::Advance(float dt) {
    if (dt < 0.0f || !std::isfinite(dt)) dt = 0.0f;
    // A pose nobody looked at is simply dropped: the next one starts from the rest pose anyway.
    if (link_) link_->pending = false;
    // Runs before the transitions are tested, so parameters it sets count in this advance. No pose
    // is pending here, so a bone it reads keeps its last written value.
    if (beforeEvaluate) beforeEvaluate(dt);
    usedTriggers_.clear();
    for (auto& layer : layers_) AdvanceLayer(layer, dt);
    // Cleared only after every layer has looked; resetting inside AdvanceLayer would hide the
    // trigger from the layers above.
    for (ParameterId id : usedTriggers_) ResetTrigger(id);
    // What the clips will read when the pose is computed, however late that is: these values,
    // kept aside only if one changes first.
    posedLive_ = true;
    if (link_)
        link_->pending = true;
    else
        ComputePose();  // nothing bound: the pose is only ever read through pose()
}

void Animator::ComputePose() {
    posing_ = true;
    below_ = rest_;
    for (auto& layer : layers_) {
        if (layer.current < 0) continue;
        current_ = below_;
        RunClip(layer, layer.current, layer.time, current_);
        if (layer.previous >= 0 && layer.fadeDuration > 0.0f) {
            // The outgoing clip also starts from the layers below, so bones that neither clip
            // writes keep the lower pose throughout the fade.
            previous_ = below_;
            RunClip(layer, layer.previous, layer.previousTime, previous_);
            // The weight is the incoming state's share: 0.025 into a 0.1 second fade gives 0.25.
            // The result lands in previous_, hence the swap.
            BlendInto(previous_, current_, layer.fadeElapsed / layer.fadeDuration);
            std::swap(previous_, current_);
        }
        // This layer's result becomes the base of the next one. Swapping spares a copy, as
        // current_ is overwritten before it is read again.
        std::swap(below_, current_);
    }
    // Still inside posing_, so the parameters it reads are those of the advance, like the clips'.
    if (afterEvaluate) afterEvaluate(below_);
    posing_ = false;
    std::swap(pose_, below_);
    ++posesComputed_;
}

void Animator::FlushPose() {
    if (!link_ || !link_->pending) return;
    link_->pending = false;  // first: writing the bones below must not flush again
    ComputePose();
    // Clips and afterEvaluate get the pose by reference and could change its bone count, so the
    // shorter length bounds the loop.
    const std::size_t n = std::min(bindings_.size(), pose_.bones.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!bindings_[i]) continue;
        bindings_[i]->SetLocalPosition(pose_.bones[i].position);
        bindings_[i]->SetLocalRotation(pose_.bones[i].rotation);
    }
}

const Pose& Animator::pose() {
    FlushPose();
    return pose_;
}

// Hooks run in creation order, so a trigger set in the LateUpdate of a component created after
// this one is first seen next frame; the start offset in AdvanceLayer makes up for the delay.
void Animator::LateUpdate() {
    Advance(Time::deltaTime());
}

}  // namespace engine
