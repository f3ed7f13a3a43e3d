// Cost of the 2D overlay (layout and quads of a screen full of widgets, with and without text
// changing every frame), of laying a screen of labels out afresh, of opening the typeface, of
// reading the text table, of the menu scene's first frame (what a player waits for at start) and
// of its frames after, in each language, and of mixing sound voices.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "engine/TextTable.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "ui/MenuScene.h"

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

// Every label of a screen laid out from nothing (a new width each time, as a resized window or
// a freshly built screen asks): wrapped Chinese sentences, Latin words, numbers and names.
static void BM_LayOutScreenOfLabels(benchmark::State& state) {
    engine::World::Reset();
    Font::Initialize();
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<Canvas>();
    const char* texts[] = {"在职业模式中通过训练并获得 3 颗星，即可受邀参加联赛！",
                           "与 雷霆战狼 对战，需要 120（球）！您可以在商店或联赛中获得更多的球。",
                           "Your Support Counts! Like this Game? Give your support by Rating!",
                           "第 3 名 Zoë Ångström 1200 经验",
                           "11 : 9",
                           "开始游戏",
                           "Player 1"};
    std::vector<Label*> labels;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        Label* l = Label::Create(canvas, texts[i % 7], 28, {0.0f, 300.0f - 20.0f * i});
        l->wrap = true;
        labels.push_back(l);
    }
    canvas->Layout({1280, 720});
    float width = 400.0f;
    for (auto _ : state) {
        width = width == 400.0f ? 401.0f : 400.0f;
        for (Label* l : labels) l->size.x = width;
        canvas->Layout({1280, 720});
        for (Label* l : labels) benchmark::DoNotOptimize(l->MeasureText());
    }
    engine::World::Reset();
}
BENCHMARK(BM_LayOutScreenOfLabels)->Arg(40)->Unit(benchmark::kMicrosecond);

// Opening the typeface and drawing a first line with it: the font's share of start-up.
static void BM_FontStart(benchmark::State& state) {
    for (auto _ : state) {
        Font::Initialize();
        engine::World::Reset();
        auto* canvas = engine::GameObject::Create("UI")->AddComponent<Canvas>();
        benchmark::DoNotOptimize(Label::Create(canvas, "开始游戏 Start 123", 32)->MeasureText());
    }
    engine::World::Reset();
}
BENCHMARK(BM_FontStart)->Unit(benchmark::kMillisecond);

// The catalogues read from the data roots and a first text looked up in them: the table's share
// of start-up. Arg: 0 Chinese, 1 English.
static void BM_TextTableFirstLookup(benchmark::State& state) {
    const auto language = static_cast<engine::Language>(state.range(0));
    for (auto _ : state) {
        engine::TextTable::Reload();
        engine::TextTable::SetLanguage(language);
        benchmark::DoNotOptimize(engine::TextTable::Translate({}, "开始游戏"));
    }
    engine::TextTable::SetLanguage(engine::Language::Chinese);
}
BENCHMARK(BM_TextTableFirstLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The menu scene built and drawn once, from a world with nothing in it, on a fresh data folder,
// with the table read afresh. Arg: 0 Chinese, 1 English.
static void BM_MenuSceneFirstFrame(benchmark::State& state) {
    Font::Initialize();
    engine::TextTable::SetLanguage(static_cast<engine::Language>(state.range(0)));
    const auto dir = std::filesystem::temp_directory_path() / "courthero-bench-menu";
    engine::Paths::OverridePersistentDataPath(dir.string());
    engine::DrawList2D list;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Preferences::Unload();
        engine::World::Reset();
        engine::Scenes::ClearRegistry();
        engine::Scenes::Register("MenuScene", first_scenes::BuildMenuScene);
        state.ResumeTiming();
        engine::TextTable::Reload();
        engine::Scenes::LoadSceneNow("MenuScene");
        engine::HeadlessRunner::RunFrames(1);
        list.Clear();
        for (auto* canvas : engine::World::Current().FindObjectsOfType<Canvas>())
            canvas->BuildOverlay(list, {1280, 720});
        benchmark::DoNotOptimize(list.quads.data());
    }
    engine::World::Reset();
    engine::Scenes::ClearRegistry();
    std::filesystem::remove_all(dir);
    engine::TextTable::SetLanguage(engine::Language::Chinese);
}
BENCHMARK(BM_MenuSceneFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of the menu scene once it is up: its updates and every canvas's overlay, each label
// asking the table for its text where the language changed. Arg: 0 Chinese, 1 English.
static void BM_MenuSceneFrame(benchmark::State& state) {
    Font::Initialize();
    engine::TextTable::SetLanguage(static_cast<engine::Language>(state.range(0)));
    const auto dir = std::filesystem::temp_directory_path() / "courthero-bench-menu-frame";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::OverridePersistentDataPath(dir.string());
    engine::Preferences::Unload();
    engine::World::Reset();
    engine::Scenes::ClearRegistry();
    engine::Scenes::Register("MenuScene", first_scenes::BuildMenuScene);
    engine::Scenes::LoadSceneNow("MenuScene");
    engine::HeadlessRunner::RunFrames(30);
    engine::DrawList2D list;
    for (auto _ : state) {
        engine::HeadlessRunner::RunFrames(1);
        list.Clear();
        for (auto* canvas : engine::World::Current().FindObjectsOfType<Canvas>())
            canvas->BuildOverlay(list, {1280, 720});
        benchmark::DoNotOptimize(list.quads.data());
    }
    engine::World::Reset();
    engine::Scenes::ClearRegistry();
    std::filesystem::remove_all(dir);
    engine::TextTable::SetLanguage(engine::Language::Chinese);
}
BENCHMARK(BM_MenuSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
