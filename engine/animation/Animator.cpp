#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void Animator::Bind(std::vector<Transform*> bindings, Pose restPose) {
    bindings_ = std::move(bindings);
    rest_ = std::move(restPose);
    rest_.bones.resize(bindings_.size());
    pose_ = rest_;
}

int Animator::AddLayer(std::string name) {
    layers_.push_back(Layer{});
    layers_.back().name = std::move(name);
    return static_cast<int>(layers_.size()) - 1;
}

int Animator::AddState(int layer, State state) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("[animation] AddState on a missing layer");
        return -1;
    }
    auto& l = layers_[static_cast<std::size_t>(layer)];
    l.states.push_back(std::move(state));
    if (l.current < 0) l.current = 0;  // the first state is the layer's entry state
    return static_cast<int>(l.states.size()) - 1;
}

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
    l.transitions.push_back(std::move(transition));
    return true;
}

int Animator::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= layerCount()) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

Animator::State* Animator::MutableState(int layer, int state) {
    if (layer < 0 || layer >= layerCount()) return nullptr;
    auto& states = layers_[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(state)];
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = Time::timeExact();
}
void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

std::string_view Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return "";
    const auto& l = layers_[static_cast<std::size_t>(layer)];
    if (l.current < 0) return "";
    return l.states[static_cast<std::size_t>(l.current)].name;
}

float Animator::CurrentStateTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].time;
}

bool Animator::ConditionsHold(const Transition& t, const Layer& layer) const {
    const float length = layer.states[static_cast<std::size_t>(layer.current)].length;
    if (t.exitTime >= 0.0f && layer.time < t.exitTime * length) return false;
    for (const auto& c : t.conditions) {
        switch (c.kind) {
            case Condition::Kind::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
            case Condition::Kind::If:
                if (!GetBool(c.parameter)) return false;
                break;
            case Condition::Kind::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
            case Condition::Kind::Greater:
                if (!(GetFloat(c.parameter) > c.threshold)) return false;
                break;
            case Condition::Kind::Less:
                if (!(GetFloat(c.parameter) < c.threshold)) return false;
                break;
        }
    }
    return true;
}

float Animator::Advance(const State& state, float time, float dt) const {
    if (state.holdTime >= 0.0f && !GetBool(state.releaseBool) && time <= state.holdTime)
        return std::min(time + dt, state.holdTime);
    return time + dt;
}

void Animator::RunClip(const Layer& layer, int state, float time, Pose& pose) const {
    if (state < 0) return;
    const State& s = layer.states[static_cast<std::size_t>(state)];
    if (!s.clip) return;
    float t = time;
    if (s.length > 0.0f) t = s.loop ? std::fmod(time, s.length) : std::min(time, s.length);
    s.clip(t, pose);
}

void Animator::EvaluateLayer(Layer& layer, float dt, std::vector<std::string>& usedTriggers) {
    if (layer.current < 0) return;
    // Any-state transitions first, then the current state's, the first that holds wins.
    const Transition* fired = nullptr;
    for (int pass = 0; pass < 2 && !fired; ++pass) {
        for (const auto& t : layer.transitions) {
            const bool any = t.from == kAnyState;
            if ((pass == 0) != any) continue;
            if (!any && t.from != layer.current) continue;
            if (any && t.to == layer.current && !t.canTransitionToSelf) continue;
            if (ConditionsHold(t, layer)) {
                fired = &t;
                break;
            }
        }
    }
    const State& before = layer.states[static_cast<std::size_t>(layer.current)];
    if (fired) {
        // A trigger set earlier in this frame, or after last frame's evaluation, starts the state at
        // the trigger's moment: clips that must reach a point a set time after the trigger stay
        // exact whichever component set it.
        float offset = 0.0f;
        double newest = -1.0;
        for (const auto& c : fired->conditions) {
            if (c.kind != Condition::Kind::Trigger) continue;
            usedTriggers.push_back(c.parameter);
            newest = std::max(newest, triggers_.at(c.parameter));
        }
        if (newest >= 0.0) offset = std::clamp(static_cast<float>(Time::timeExact() - newest), 0.0f, dt);
        layer.previous = layer.current;
        layer.previousTime = Advance(before, layer.time, dt);
        layer.current = fired->to;
        layer.time = offset;
        layer.fadeElapsed = offset;
        layer.fadeDuration = fired->duration;
    } else {
        layer.time = Advance(before, layer.time, dt);
        if (layer.previous >= 0) {
            layer.previousTime =
                Advance(layer.states[static_cast<std::size_t>(layer.previous)], layer.previousTime, dt);
            layer.fadeElapsed += dt;
        }
    }
    if (layer.previous >= 0 && layer.fadeElapsed >= layer.fadeDuration) layer.previous = -1;
}

void Animator::Evaluate(float dt) {
    if (dt < 0.0f || !std::isfinite(dt)) dt = 0.0f;
    if (beforeEvaluate) beforeEvaluate(dt);
    std::vector<std::string> used;
    Pose below = rest_;
    for (auto& layer : layers_) {
        EvaluateLayer(layer, dt, used);
        Pose current = below;
        RunClip(layer, layer.current, layer.time, current);
        if (layer.previous >= 0 && layer.fadeDuration > 0.0f) {
            Pose previous = below;
            RunClip(layer, layer.previous, layer.previousTime, previous);
            BlendInto(previous, current, layer.fadeElapsed / layer.fadeDuration);
            current = std::move(previous);
        }
        below = std::move(current);
    }
    for (const auto& name : used) triggers_.erase(name);
    if (afterEvaluate) afterEvaluate(below);
    pose_ = std::move(below);
    const std::size_t n = std::min(bindings_.size(), pose_.bones.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!bindings_[i]) continue;
        bindings_[i]->SetLocalPosition(pose_.bones[i].position);
        bindings_[i]->SetLocalRotation(pose_.bones[i].rotation);
    }
}

void Animator::LateUpdate() {
    Evaluate(Time::deltaTime());
}

}  // namespace engine
