#pragma once
// Drives the world without a window: fixed frames of 1/60 s of real time, for a number of frames
// or until a condition holds. Tests, the simulator and the terminal demo run the game this way.
#include <functional>

namespace engine {

class HeadlessRunner {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    // Runs n frames.
    static void RunFrames(long long n, double frameTime = kFrameTime);
    // Runs until the condition is true (checked after each frame) or maxFrames passed; returns
    // whether the condition was met.
    static bool RunUntil(const std::function<bool()>& condition, long long maxFrames,
                         double frameTime = kFrameTime);
    // Runs for this many seconds of game time (the scale counts), at most maxFrames frames.
    static bool RunGameSeconds(double seconds, long long maxFrames = 1'000'000);
};

}  // namespace engine
