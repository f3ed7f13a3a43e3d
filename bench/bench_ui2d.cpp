// Cost of the 2D overlay (layout and quads of a screen full of widgets, with and without text
// changing every frame) and of mixing sound voices.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"

using namespace engine::ui2d;

namespace {
// Fills labels with pointers into the new world, valid until the next World::Reset. Rows are 40
// high but 30 apart, so neighbours overlap by 10; with 20 rows the positions run from 300 down to
// -270.
Canvas* MakeScreen(int rows, std::vector<Label*>& labels) {
    engine::World::Reset();
    Font::Initialize();
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<Canvas>();
    for (int i = 0; i < rows; ++i) {
        auto* row = CreateWidget<Sprite>(canvas, "row");
        row->size = {1000, 40};
        row->SetPosition({0, 300.0f - 30 * i});
        labels.push_back(Label::Create(row, "第 " + std::to_string(i + 1) + " 名 雷霆战狼 1200 经验", 28));
        labels.back()->effect = TextEffect::Shadow;
    }
    return canvas;
}
}  // namespace

// The list is cleared and refilled each frame, so the quads counter read after the loop is the
// count of one frame, not a running total.
static void BM_OverlayStaticScreen(benchmark::State& state) {
    std::vector<Label*> labels;
    Canvas* canvas = MakeScreen(static_cast<int>(state.range(0)), labels);
    engine::DrawList2D list;
    for (auto _ : state) {
        list.Clear();
        canvas->BuildOverlay(list, {1280, 720});
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
    engine::World::Reset();
}
BENCHMARK(BM_OverlayStaticScreen)->Arg(20);

// n runs on across labels and frames, so every label gets a new text each frame: with 20 labels
// the first shows 1, then 21, then 41, and repeats only after 50 frames.
static void BM_OverlayTextChangingEveryFrame(benchmark::State& state) {
    std::vector<Label*> labels;
    Canvas* canvas = MakeScreen(static_cast<int>(state.range(0)), labels);
    engine::DrawList2D list;
    int n = 0;
    for (auto _ : state) {
        for (Label* l : labels) l->SetText(std::to_string(++n % 1000) + " 经验");
        list.Clear();
        canvas->BuildOverlay(list, {1280, 720});
        benchmark::DoNotOptimize(list.quads.data());
    }
    engine::World::Reset();
}
BENCHMARK(BM_OverlayTextChangingEveryFrame)->Arg(20);

// With 16 voices the third Play argument runs from 1.00 to 1.15, so no two voices share it. The
// buffer holds 1024 frames of two channels, about 23 ms of sound at 44100 Hz, against which the
// time per iteration can be judged.
static void BM_MixVoices(benchmark::State& state) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(22050, 1000);
    engine::AudioMixer::SetDeviceActive(true);
    for (int i = 0; i < state.range(0); ++i) engine::AudioMixer::Play(clip, 0.5f, 1.0f + 0.01f * i, true);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        engine::AudioMixer::Mix(out.data(), 1024, 2, 44100);
        benchmark::DoNotOptimize(out.data());
    }
    // The mixer is used through static calls, so its voices and device state would otherwise carry
    // over into later benchmarks.
    engine::AudioMixer::StopAll();
    engine::AudioMixer::SetDeviceActive(false);
}
BENCHMARK(BM_MixVoices)->Arg(16);
