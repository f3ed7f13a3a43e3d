#pragma once
// Small operations on scene components: resetting a transform and running an action after a
// delay of game time.
#include <functional>

#include "engine/Component.h"
#include "engine/Transform.h"

class BehaviourExtensions {
public:
    static void ResetTransformation(engine::Transform& transform);
    // Runs the action after `time` seconds of scaled game time (at once when time <= 0). The wait
    // stops with the component that runs it.
    static void WaitAndExecute(engine::Component* component, float time, std::function<void()> action);

    template <class P>
    static void WaitAndExecute(engine::Component* component, float time, std::function<void(P)> action,
                               P param) {
        if (!action) {
            WaitAndExecute(component, time, std::function<void()>{});
            return;
        }
        WaitAndExecute(component, time, std::function<void()>([action, param] { action(param); }));
    }
};

// An empty component some scene objects carry; it has no behaviour.
class ExtensionMethods : public engine::Component {};
