#pragma once
// Game time as the components see it. deltaTime is scaled by timeScale (0 pauses the game) and
// capped; the physics step is a fixed 0.02 s of game time; real time ignores the scale.
namespace engine {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // Inside a physics step these give the step's values, as components expect.
    static float deltaTime();
    static float time();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    static bool inFixedTimeStep();

    // Double-precision clocks for the scheduler, where float drift over a long match would show.
    static double timeExact();
    static double realtimeExact();
};

}  // namespace engine
