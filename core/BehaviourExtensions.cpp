/*
 * Resets a transform, and delays an action by handing a small coroutine to a component.
 */
#include "core/BehaviourExtensions.h"

#include "engine/Routine.h"

namespace {
// Taking the action by value keeps it alive in the coroutine frame during the wait.
engine::Routine WaitThenRun(float time, std::function<void()> action) {
    co_await engine::WaitForSeconds(time);
    if (action) action();
}
}  // namespace

void BehaviourExtensions::ResetTransformation(engine::Transform& t) {
    t.SetPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1.0f));
}

void BehaviourExtensions::WaitAndExecute(engine::Component* component, float time,
                                         std::function<void()> action) {
    // This path needs no component; a delayed action without one is dropped.
    if (time <= 0.0f) {
        if (action) action();
        return;
    }
    if (component) component->StartRoutine(WaitThenRun(time, std::move(action)));
}
