#pragma once
// A state machine of clips per character, driven by named triggers, bools and floats. It is
// evaluated once per frame in game time (after the game's Update, so parameters set this frame
// count at once) and writes the blended pose onto the bound bones.
//
// Layers stack: each layer's clips start from the pose of the layers below, so an upper-body swing
// can play over the legs' running. Triggers stay set until a transition uses them; every layer may
// use the same trigger in one evaluation.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/animation/Pose.h"

namespace engine {

class Transform;

class Animator : public Component {
public:
    // A clip poses the character at a time of its own (seconds since its state was entered, held
    // and looped as the state says). It only writes what it animates.
    using Clip = std::function<void(float time, Pose& pose)>;

    static constexpr int kAnyState = -1;

    struct Condition {
        enum class Kind { Trigger, If, IfNot, Greater, Less };
        Kind kind = Kind::Trigger;
        std::string parameter;
        float threshold = 0.0f;
    };

    struct State {
        std::string name;
        Clip clip;  // empty: the layer passes the pose below through unchanged
        float length = 1.0f;
        bool loop = true;
        // When holdTime >= 0 the clip time stops there until the bool releaseBool is true, so a
        // prepared swing waits for the moment it may finish.
        float holdTime = -1.0f;
        std::string releaseBool;
    };

    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        float exitTime = -1.0f;  // fraction of the state's length before it may fire; < 0: any time
        float duration = 0.1f;   // cross-fade seconds
        bool canTransitionToSelf = false;
    };

    // The rest pose fixes the pose size; bones[i] of every pose goes to bindings[i].
    void Bind(std::vector<Transform*> bindings, Pose restPose);

    int AddLayer(std::string name);
    int AddState(int layer, State state);
    // Returns false (and logs) for a transition naming a missing layer or state.
    bool AddTransition(int layer, Transition transition);
    int FindState(int layer, std::string_view name) const;
    // Null for a missing layer or state.
    State* MutableState(int layer, int state);
    int layerCount() const { return static_cast<int>(layers_.size()); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

    // Name and clip time of a layer's current state ("" for a bad layer).
    std::string_view CurrentStateName(int layer = 0) const;
    float CurrentStateTime(int layer = 0) const;

    // Runs before the layers (a rig measures its root motion here) and after them, before the pose
    // is written (a rig places limbs on their targets here).
    std::function<void(float dt)> beforeEvaluate;
    std::function<void(Pose& pose)> afterEvaluate;

    // Advances every layer by dt seconds, blends and writes the pose. Called by LateUpdate.
    void Evaluate(float dt);
    const Pose& pose() const { return pose_; }

    void LateUpdate() override;

private:
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int current = -1;
        float time = 0.0f;
        int previous = -1;
        float previousTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    bool ConditionsHold(const Transition& t, const Layer& layer) const;
    void EvaluateLayer(Layer& layer, float dt, std::vector<std::string>& usedTriggers);
    float Advance(const State& state, float time, float dt) const;
    void RunClip(const Layer& layer, int state, float time, Pose& pose) const;

    std::vector<Transform*> bindings_;
    Pose rest_;
    Pose pose_;
    std::vector<Layer> layers_;
    std::map<std::string, double, std::less<>> triggers_;  // name -> game time it was set
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
