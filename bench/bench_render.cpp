// Cost of drawing the arena: the CPU time to build one frame's draw list (scene traversal,
// layer and frustum culling, sorting) with no GPU, and whole frames of the showcase drawn with
// SDL's offscreen driver (Mesa's software rasteriser) at 1280x720. Run it under `taskset -c 0,1`
// for the two-core figure.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/GameScenes.h"
#include "app/Showcase.h"
#include "engine/HeadlessRunner.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/RenderList.h"
#include "engine/ui2d/Font.h"
#include "engine/window/Window.h"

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

void BM_ShowcaseFrameOffscreen(benchmark::State& state) {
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
    LoadShowcase();
    window.Step(1.0 / 60.0);  // first frame uploads meshes and compiles shaders
    for (auto _ : state) window.Step(1.0 / 60.0);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::World::Reset();
    window.Close();
}
BENCHMARK(BM_ShowcaseFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}  // namespace
