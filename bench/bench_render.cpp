// Cost of drawing the arena: the CPU time to build one frame's draw list (scene traversal,
// layer and frustum culling, sorting) with no GPU, and whole frames of the showcase, a watched
// match and the match scene drawn with SDL's offscreen driver (Mesa's software rasteriser) at
// 1280x720: 300 frames each after a warm-up, reported as the median ms per frame (the mean is
// skewed by the machine's other work). Run it under `taskset -c 0,1` for the two-core figure.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/DrawingHooks.h"
#include "app/GameScenes.h"
#include "app/Showcase.h"
#include "app/WatchMatch.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/RenderList.h"
#include "engine/ui2d/Font.h"
#include "engine/window/Window.h"
#include "match/MatchController.h"
#include "progression/ProgressionStores.h"

namespace {
void LoadShowcase() {
    engine::World::Reset();
    scenes::RegisterAll();
    engine::Scenes::LoadSceneNow(showcase::kSceneName);
    engine::HeadlessRunner::RunFrames(3);
}

void BM_BuildArenaDrawList(benchmark::State& state) {
    engine::ui2d::Font::Initialize();
    LoadShowcase();
    engine::RenderFrame frame;
    for (auto _ : state) {
        engine::BuildRenderFrame(frame, {1280, 720});
        benchmark::DoNotOptimize(frame.passes.data());
    }
    state.counters["drawCalls"] = static_cast<double>(frame.stats.drawCalls);
    state.counters["renderers"] = static_cast<double>(frame.stats.renderers);
    engine::World::Reset();
}
BENCHMARK(BM_BuildArenaDrawList)->Unit(benchmark::kMicrosecond);

void WindowedFrames(benchmark::State& state, const std::string& scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!engine::ui2d::Font::Initialize().empty()) {
        state.SkipWithError("no font");
        return;
    }
    engine::Window window;
    engine::WindowConfig config;
    config.vsync = false;
    std::string error;
    if (!window.Open(config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The match scene reads and writes the profile: keep it out of the player's own data folder.
    engine::Paths::OverridePersistentDataPath(
        (std::filesystem::temp_directory_path() / "courthero-bench").string());
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    drawing_hooks::Install();
    ProgressionStores::Install();
    engine::World::Reset();
    engine::Random::Seed(1);
    scenes::RegisterAll();
    engine::Scenes::LoadSceneNow(scene);
    for (int i = 0; i < 30; ++i) window.Step(1.0 / 60.0);  // uploads, shader compiles, the opening
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.Step(1.0 / 60.0);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["median_fps"] = median > 0.0 ? 1000.0 / median : 0.0;
    engine::World::Reset();
    window.Close();
}

void BM_ShowcaseFrameOffscreen(benchmark::State& state) {
    WindowedFrames(state, showcase::kSceneName);
}
void BM_WatchMatchFrameOffscreen(benchmark::State& state) {
    WindowedFrames(state, watch_match::kSceneName);
}
void BM_MatchSceneFrameOffscreen(benchmark::State& state) {
    WindowedFrames(state, MatchController::kSceneName);
}
BENCHMARK(BM_ShowcaseFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_WatchMatchFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_MatchSceneFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
}  // namespace
