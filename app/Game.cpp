#include "app/Game.h"

#include <cstdio>
#include <random>

#include "app/GameScenes.h"
#include "core/ConfigBase.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/World.h"

using engine::Log;

namespace {
constexpr long long kDefaultHeadlessFrames = 120;

int RunHeadless(const Options& options, const std::string& firstScene) {
    if (!engine::Scenes::LoadSceneNow(firstScene)) {
        std::fprintf(stderr, "courthero: unknown scene '%s'\n", firstScene.c_str());
        return 2;
    }
    long long frames = options.frames.value_or(kDefaultHeadlessFrames);
    engine::HeadlessRunner::RunFrames(frames);
    Log::Info("Headless run finished after " + std::to_string(frames) + " frames in scene " +
              engine::Scenes::activeSceneName());
    engine::Preferences::Save();
    engine::World::Reset();
    return 0;
}
}  // namespace

int RunGame(const Options& options) {
    if (options.dataDir) engine::Paths::OverridePersistentDataPath(*options.dataDir);
    engine::Log::SetFile((engine::Paths::PersistentDataPath() / "courthero.log").string());
    engine::Random::Seed(options.seed.value_or(std::random_device{}()));
    Log::Info("Court Hero 3D starting; seed " + std::to_string(engine::Random::seed()) + ", data folder " +
              engine::Paths::persistentDataPath());

    if (!ConfigBase::instance()) {
        std::fprintf(stderr, "courthero: the build configuration 'Config_d1' was not found in the data folders\n");
        return 1;
    }

    scenes::RegisterAll();
    std::string first = options.scene.value_or(scenes::kConsent);
    if (engine::Scenes::BuildIndexOf(first) < 0) {
        std::fprintf(stderr, "courthero: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    if (options.headless) return RunHeadless(options, first);

    std::fprintf(stderr, "courthero: this build has no window yet; run it with --headless\n");
    return 1;
}
