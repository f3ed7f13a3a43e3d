#include "engine/HeadlessRunner.h"

#include "engine/Application.h"
#include "engine/World.h"

namespace engine {

void HeadlessRunner::RunFrames(long long n, double frameTime) {
    // A quit asked for by the game (its quit dialog) ends the run as the window's loop does.
    for (long long i = 0; i < n && !Application::quitRequested(); ++i) World::Current().Tick(frameTime);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, long long maxFrames, double frameTime) {
    for (long long i = 0; i < maxFrames; ++i) {
        World::Current().Tick(frameTime);
        if (condition()) return true;
    }
    return condition();
}

bool HeadlessRunner::RunGameSeconds(double seconds, long long maxFrames) {
    double end = World::Current().clocks().time + seconds;
    return RunUntil([end] { return World::Current().clocks().time >= end; }, maxFrames);
}

}  // namespace engine
