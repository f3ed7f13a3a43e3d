#pragma once
// A state machine of clips per character, driven by named triggers, bools and floats. The state
// machine advances once per frame in game time (after the game's Update, so parameters set this
// frame count at once); the blended pose is computed and written onto the bound bones only when
// something looks at a bone (the renderer, a ball held in a hand, a test), from the frame's own
// inputs, so it is the pose an every-frame evaluation would have written. A headless match whose
// bones nobody reads never poses at all.
//
// Parameters are named, and the names are interned once for the process: code on a hot path asks
// for ParameterId("Speed") once and passes the id, and nothing allocates per frame.
//
// Layers stack: each layer's clips start from the pose of the layers below, so an upper-body swing
// can play over the legs' running. Triggers stay set until a transition uses them; every layer may
// use the same trigger in one evaluation.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/animation/Pose.h"

namespace engine {

class Animator : public Component {
public:
    // A clip poses the character at a time of its own (seconds since its state was entered, held
    // and looped as the state says). It only writes what it animates.
    using Clip = std::function<void(float time, Pose& pose)>;

    static constexpr int kAnyState = -1;

    // The same id in every animator; stable for the life of the process.
    using ParameterId = int;
    static ParameterId ParameterIdOf(std::string_view name);
    static std::string_view ParameterName(ParameterId id);

    struct Condition {
        enum class Kind { Trigger, If, IfNot, Greater, Less };
        Kind kind = Kind::Trigger;
        std::string parameter;
        float threshold = 0.0f;
        ParameterId id = -1;  // filled in by AddTransition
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
        ParameterId releaseId = -1;  // from releaseBool, filled in when first needed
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
    // Null for a missing layer or state. A pending pose is written first, since the state's clip
    // may change.
    State* MutableState(int layer, int state);
    int layerCount() const { return static_cast<int>(layers_.size()); }

    void SetTrigger(ParameterId id);
    void ResetTrigger(ParameterId id);
    bool IsTriggerSet(ParameterId id) const;
    // Inline: the players set a few every frame, mostly to the value they already have.
    void SetBool(ParameterId id, bool value) {
        if (id < 0) return;
        if (static_cast<std::size_t>(id) >= bools_.size()) Grow(id);
        char& slot = bools_[static_cast<std::size_t>(id)];
        const char v = value ? 1 : 0;
        if (slot == v) return;
        BeforeChange();
        slot = v;
    }
    // While the pose is computed, clips read the values the state machine last advanced with.
    bool GetBool(ParameterId id) const;
    void SetFloat(ParameterId id, float value) {
        if (id < 0) return;
        if (static_cast<std::size_t>(id) >= floats_.size()) Grow(id);
        float& slot = floats_[static_cast<std::size_t>(id)];
        // Bit for bit: a -0 is a change a clip could see.
        if (std::memcmp(&slot, &value, sizeof value) == 0) return;
        BeforeChange();
        slot = value;
    }
    float GetFloat(ParameterId id) const;

    void SetTrigger(std::string_view name) { SetTrigger(ParameterIdOf(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(ParameterIdOf(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(ParameterIdOf(name)); }
    void SetBool(std::string_view name, bool value) { SetBool(ParameterIdOf(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(ParameterIdOf(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(ParameterIdOf(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(ParameterIdOf(name)); }

    // Name and clip time of a layer's current state ("" for a bad layer).
    std::string_view CurrentStateName(int layer = 0) const;
    float CurrentStateTime(int layer = 0) const;

    // Runs as the state machine advances (a rig measures its root motion here), and after the
    // layers are blended, before the pose is written (a rig places limbs on their targets here).
    // Whatever the clips and afterEvaluate read must stay as it was when the machine advanced, or
    // be written through this animator (parameters), or flush the pending pose before it changes.
    std::function<void(float dt)> beforeEvaluate;
    std::function<void(Pose& pose)> afterEvaluate;

    // Advances every layer by dt seconds; the pose waits until a bone is read. Called by LateUpdate.
    void Advance(float dt);
    // Computes and writes the pose now if it is pending.
    void FlushPose();
    bool posePending() const { return link_ && link_->pending; }
    // Advance and write at once.
    void Evaluate(float dt) {
        Advance(dt);
        FlushPose();
    }
    // The last written pose (written first if pending).
    const Pose& pose();

    // How many poses were computed (benchmarks and tests of the laziness).
    long long posesComputed() const { return posesComputed_; }

    ~Animator() override;
    void LateUpdate() override;

private:
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
        // Indices into transitions, in the order added: the any-state ones, and those of each state;
        // each list also without the transitions that need a trigger.
        struct Candidates {
            std::vector<int> all, ungated;
            bool timed = false;  // some ungated one waits for an exit time
        };
        Candidates fromAny;
        std::vector<Candidates> fromState;
        // By transition: a trigger it needs (-1: none). Most transitions wait for a trigger that
        // is not set, and this rules them out without walking their conditions.
        std::vector<ParameterId> gate;
        // Where no transition fired, with no trigger set and no exit time to wait for: that answer
        // holds for as long as the state and the values (valuesVersion_) stay the same.
        int quietState = -1;
        std::uint64_t quietVersion = 0;
        int current = -1;
        float time = 0.0f;
        int previous = -1;
        float previousTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    // Shared with the bound bones, which outlive nothing: a destroyed animator leaves it empty.
    struct PoseLink : DeferredWrite {
        Animator* owner = nullptr;
        void Flush() override {
            if (owner) owner->FlushPose();
        }
    };

    bool ConditionsHold(const Transition& t, const Layer& layer) const;
    bool Fires(const Layer& layer, int transition) const;
    void AdvanceLayer(Layer& layer, float dt);
    float AdvanceState(State& state, float time, float dt);
    void RunClip(const Layer& layer, int state, float time, Pose& pose) const;
    void ComputePose();
    void Grow(ParameterId id);
    // A value is about to change: a pose still to be computed keeps the values it advanced with.
    void BeforeChange() {
        if (posedLive_ && (posing_ || (link_ && link_->pending))) KeepPosedValues();
        ++valuesVersion_;
    }
    void KeepPosedValues();
    static constexpr double kUnset = -1.0e300;

    std::vector<Transform*> bindings_;
    std::shared_ptr<PoseLink> link_;
    Pose rest_;
    Pose pose_;
    Pose below_, current_, previous_;  // scratch, so a pose allocates nothing
    std::vector<Layer> layers_;
    // By parameter id: the game time a trigger was set (kUnset when it is not), bools and floats.
    std::vector<double> triggers_;
    int triggersSet_ = 0;  // how many of triggers_ are set
    // Changes whenever a bool or float does, or the machine's states and transitions do.
    std::uint64_t valuesVersion_ = 1;
    std::vector<char> bools_;
    std::vector<float> floats_;
    // The values the last advance saw, read by clips while the pose is computed. While none has
    // changed since (posedLive_), the clips read the live ones and nothing is copied.
    std::vector<char> posedBools_;
    std::vector<float> posedFloats_;
    bool posedLive_ = false;
    bool posing_ = false;
    std::vector<ParameterId> usedTriggers_;
    long long posesComputed_ = 0;
};

}  // namespace engine
