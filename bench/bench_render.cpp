// Cost of drawing the arena: the CPU time to build one frame's draw list (scene traversal,
// layer and frustum culling, sorting) with no GPU, and whole frames of the showcase, a watched
// match and the match scene drawn with SDL's offscreen driver (Mesa's software rasteriser) at
// 1280x720: 300 frames each after a warm-up, reported as the median ms per frame (the mean is
// skewed by the machine's other work). Run it under `taskset -c 0,1` for the two-core figure.
//
// The calibration benchmarks give what a budget is made of on this renderer: the cost of one
// screen of pixels of each kind (plain, lit per vertex, lit per pixel, textured, rejected by the
// depth test) and of a triangle (drawn tiny, facing away, behind something), each measured as the
// difference between a frame with the load and one without, divided by the load.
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
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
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
// --- calibration ---

enum class Load { Plain, LitFlat, LitSmooth, Textured, DepthRejected, TinyTriangles, BackFaces, Hidden };

double MedianFrameMs(engine::Window& window, int frames) {
    for (int i = 0; i < 20; ++i) window.Step(1.0 / 60.0);  // uploads and shader compiles
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        window.Step(1.0 / 60.0);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

// A camera at the origin looking along +z at screens of quads (or triangles) `count` deep.
void BuildCalibration(Load load, int count) {
    using engine::GameObject;
    using engine::Mesh;
    engine::World::Reset();
    auto* eye = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    eye->fieldOfView = 60.0f;
    auto* sun = GameObject::Create("Light");
    sun->transform().SetEulerAngles({30.0f, 20.0f, 0.0f});
    sun->AddComponent<engine::Light>();
    if (count == 0) return;
    auto material = engine::MakeMaterial({0.6f, 0.5f, 0.4f, 1.0f});
    material->lit = load == Load::LitFlat || load == Load::LitSmooth || load == Load::TinyTriangles ||
                    load == Load::BackFaces || load == Load::Hidden;
    if (load == Load::Textured) {
        auto picture = std::make_shared<engine::Image>(256, 256);
        for (std::size_t i = 0; i < picture->rgba.size(); ++i)
            picture->rgba[i] = static_cast<std::uint8_t>(i * 7);
        material->SetMainTexture(picture);
    }
    auto add = [&](Mesh mesh, glm::vec3 at) {
        GameObject* go = GameObject::Create("Load");
        go->transform().SetPosition(at);
        go->AddComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), material);
    };
    if (load == Load::TinyTriangles || load == Load::BackFaces || load == Load::Hidden) {
        // A grid of triangles of about a pixel each at depth 10 (the screen is 11.5 high there).
        Mesh grid;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const float pitch = 11.0f / side, size = 11.5f / 720.0f;
        for (int i = 0; i < count; ++i) {
            const float x = -5.5f + (i % side) * pitch, y = -5.5f + static_cast<float>(i / side) * pitch;
            const auto base = static_cast<std::uint32_t>(grid.vertices.size());
            for (glm::vec3 c : {glm::vec3(0, 0, 0), glm::vec3(size, size, 0), glm::vec3(size, 0, 0)})
                grid.vertices.push_back({glm::vec3(x, y, 0) + c, {0, 0, -1}});
            if (load == Load::BackFaces)
                grid.indices.insert(grid.indices.end(), {base, base + 2, base + 1});
            else
                grid.indices.insert(grid.indices.end(), {base, base + 1, base + 2});
        }
        grid.RecalculateBounds();
        add(std::move(grid), {0, 0, 10});
        if (load == Load::Hidden) add(Mesh::Quad(40.0f, 40.0f), {0, 0, 5});  // drawn first: nearer
        return;
    }
    // Screens of quads in one plane (the depth test passes equal depths, so every pixel is shaded
    // `count` times) or one behind the other (the renderer draws the nearest first, so all but it
    // are rejected by the depth test).
    for (int i = 0; i < count; ++i) {
        const float z = load == Load::DepthRejected ? 5.0f + i * 0.01f : 5.0f;
        Mesh quad = Mesh::Quad(12.0f, 7.0f);
        if (load == Load::LitSmooth)  // corners with different normals: lit per pixel
            for (std::size_t k = 0; k < quad.vertices.size(); ++k)
                quad.vertices[k].normal = glm::normalize(glm::vec3(k % 2 ? 0.2f : -0.2f, 0.0f, -1.0f));
        add(std::move(quad), {0, 0, z});
    }
}

void Calibrate(benchmark::State& state, Load load, int count, const char* unit) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Window window;
    engine::WindowConfig config;
    config.vsync = false;
    std::string error;
    if (!window.Open(config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double base = 0.0, loaded = 0.0;
    for (auto _ : state) {
        BuildCalibration(load, 0);
        base = MedianFrameMs(window, 120);
        BuildCalibration(load, count);
        loaded = MedianFrameMs(window, 120);
    }
    // A quad covers the whole 1280x720 screen once; the counters say what one unit costs.
    const bool perTriangle = load == Load::TinyTriangles || load == Load::BackFaces || load == Load::Hidden;
    const double each = (loaded - base) / count;
    state.counters[unit] = perTriangle ? each * 1000.0 : each;
    state.counters["frame_ms"] = loaded;
    state.counters["empty_frame_ms"] = base;
    engine::World::Reset();
    window.Close();
}

void BM_CalibratePlainScreen(benchmark::State& s) {
    Calibrate(s, Load::Plain, 8, "ms_per_screen");
}
void BM_CalibrateLitPerVertexScreen(benchmark::State& s) {
    Calibrate(s, Load::LitFlat, 8, "ms_per_screen");
}
void BM_CalibrateLitPerPixelScreen(benchmark::State& s) {
    Calibrate(s, Load::LitSmooth, 8, "ms_per_screen");
}
void BM_CalibrateTexturedScreen(benchmark::State& s) {
    Calibrate(s, Load::Textured, 8, "ms_per_screen");
}
void BM_CalibrateDepthRejectedScreen(benchmark::State& s) {
    Calibrate(s, Load::DepthRejected, 16, "ms_per_screen");
}
void BM_CalibrateTinyTriangle(benchmark::State& s) {
    Calibrate(s, Load::TinyTriangles, 60000, "us_per_triangle");
}
void BM_CalibrateBackFacingTriangle(benchmark::State& s) {
    Calibrate(s, Load::BackFaces, 60000, "us_per_triangle");
}
void BM_CalibrateHiddenTriangle(benchmark::State& s) {
    Calibrate(s, Load::Hidden, 60000, "us_per_triangle");
}
BENCHMARK(BM_CalibratePlainScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CalibrateLitPerVertexScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CalibrateLitPerPixelScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CalibrateTexturedScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CalibrateDepthRejectedScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CalibrateTinyTriangle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CalibrateBackFacingTriangle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CalibrateHiddenTriangle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK(BM_ShowcaseFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_WatchMatchFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_MatchSceneFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
}  // namespace
