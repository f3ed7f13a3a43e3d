/*
 * Hands components the current world's clocks. The delta and game-time readings switch to the
 * physics step's values while a step runs, so the same component code works in either hook; the
 * other readings don't depend on the step. The scale is written here, and World::Tick applies it
 * to the next frame's delta.
 */
#include "engine/Time.h"

#include "engine/World.h"

namespace engine {
namespace {
const World::Clocks& C() {
    return World::Current().clocks();
}
}  // namespace

float Time::deltaTime() {
    return static_cast<float>(C().inFixedStep ? kFixedDeltaTime : C().deltaTime);
}
float Time::time() {
    return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time);
}
double Time::timeExact() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(C().unscaledDeltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtime);
}
double Time::realtimeExact() {
    return C().realtime;
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0: game time can stop but not run backwards.
    World::Current().mutableClocks().timeScale = scale < 0 ? 0 : scale;
}
long long Time::frameCount() {
    return C().frameCount;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep;
}

}  // namespace engine
