#include "app/Game.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <tuple>

#include "app/Autoplay.h"
#include "app/DrawingHooks.h"
#include "app/GameScenes.h"
#include "app/HumanDemo.h"
#include "app/OnlineDemo.h"
#include "app/OutsideServices.h"
#include "app/Showcase.h"
#include "app/StatsReadout.h"
#include "app/TerminalDemo.h"
#include "app/TutorialDemo.h"
#include "core/ConfigBase.h"
#include "engine/Files.h"
#include "engine/FolderLock.h"
#include "engine/FrameStats.h"
#include "engine/HeadlessRunner.h"
#include "engine/Json.h"
#include "engine/LanguageChoice.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSettings.h"
#include "engine/ui2d/Font.h"
#include "engine/window/Window.h"
#include "match/GameStartScript.h"
#include "match/MatchController.h"
#include "match/MatchSimulator.h"
#include "net/MultiplayerLobbyLayer.h"
#include "net/RVNetworkRoom.h"
#include "progression/ProgressionStores.h"
#include "social/account/Account.h"
#include "social/account/GameServer.h"
#include "ui/MainMenuLayer.h"
#include "ui/MenuServices.h"
#include "ui/ScreenNavigation.h"

using engine::Log;

namespace {
constexpr long long kDefaultHeadlessFrames = 120;

int RunHeadless(const Options& options, const std::string& firstScene) {
    if (options.demo && options.online) {
        OnlineDemoOptions online;
        online.url = *options.online;
        online.seed = engine::Random::seed();
        online.pace = options.pace.value_or(1.0);
        online.rematch = options.rematch;
        online.points = options.points;
        return RunOnlineDemo(online, std::cout);
    }
    if (options.demo) return RunHumanDemo(engine::Random::seed(), std::cout);
    if (options.tutorial) return RunTutorialDemo(engine::Random::seed(), std::cout);
    // Without a scene or a frame count, a newcomer gets something to watch: a whole match.
    if (!options.scene && !options.menu && !options.frames)
        return RunTerminalDemo(engine::Random::seed(), std::cout);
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
// The simulator's refusals become the program's one-line errors on standard error.
int ReportErrors(int code, const std::ostringstream& errors) {
    std::istringstream lines(errors.str());
    for (std::string line; std::getline(lines, line);) std::fprintf(stderr, "courthero: %s\n", line.c_str());
    return code;
}

// Computer-versus-computer runs need no scene and no window; the simulator builds its own worlds.
int RunSimulation(const Options& options) {
    std::ostringstream errors;
    std::uint64_t seed = options.seed.value_or(1);
    if (options.balance) {
        BalanceOptions balance;
        balance.seed = seed;
        balance.json = options.json;
        if (options.humanSigma) balance.humanSigma = *options.humanSigma;
        if (options.humanBias) balance.humanBias = *options.humanBias;
        return ReportErrors(RunBalanceCommand(balance, std::cout, errors), errors);
    }
    SimulateOptions simulate;
    simulate.matches = *options.simulate;
    simulate.seed = seed;
    simulate.json = options.json;
    simulate.check = options.check;
    if (options.opponents) {
        simulate.opponentI = options.opponents->first;
        simulate.opponentJ = options.opponents->second;
    }
    return ReportErrors(RunSimulateCommand(simulate, std::cout, errors), errors);
}

// Why the configuration is missing: a file that is there but unreadable must not be reported
// as absent, or its owner looks in the wrong place.
std::string ConfigProblem() {
    const auto path = engine::Resources::Locate("Config_d1.json");
    if (!path) return "was not found in the data folders";
    const auto text = engine::Files::Read(*path);
    if (!text) return "cannot be read (" + path->string() + ")";
    std::string error;
    if (!engine::json::Parse(*text, &error))
        return "is not valid JSON: " + error + " (" + path->string() + ")";
    return "could not be loaded (" + path->string() + ")";
}

// The sound device's thread must stop before the program's statics go away, on every way out.
struct AudioSession {
    AudioSession() {
        // Sound is a nicety: without a device the game plays on silently and says why.
        if (std::string audioError = engine::AudioDevice::Open(); !audioError.empty()) {
            Log::Warning("[audio] No sound: " + audioError);
        }
    }
    ~AudioSession() { engine::AudioDevice::Close(); }
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;
};

int RunWindowed(const Options& options, const std::string& firstScene) {
    if (std::string fontError; !engine::ui2d::Font::Initialize("", &fontError)) {
        std::fprintf(stderr, "courthero: %s\n", fontError.c_str());
        return 1;
    }
    // Someone watches: the match plays its replays back (headless runs only record them).
    MatchController::showReplays = true;
    engine::WindowConfig config;
    config.screenshot = options.screenshot;
    config.frames = options.frames.value_or(0);
    config.stats = options.stats;
    // The size asked for, else (a player's own run) the one the window was left at, else the default.
    const bool counted = config.frames > 0 || config.screenshot;
    config.remember = !counted;
    if (options.size) std::tie(config.width, config.height) = *options.size;
    // A player's own run picks the 3D resolution on the first start; measured runs draw at what is
    // stored (100 % on a fresh data folder), so they compare like with like.
    config.chooseRenderScale = !counted;
    if (config.screenshot && config.frames <= 0) config.frames = 1;  // a picture needs a drawn frame
    engine::Window window;
    std::string error;
    if (!window.Open(config, error)) {
        std::fprintf(stderr, "courthero: %s\n", error.c_str());
        return 1;
    }
    AudioSession audio;
    stats_readout::Install();
    if (options.autoplay) autoplay::Install();
    if (!engine::Scenes::LoadSceneNow(firstScene)) {
        std::fprintf(stderr, "courthero: unknown scene '%s'\n", firstScene.c_str());
        window.Close();
        return 2;
    }
    engine::FrameStats::Clear();  // the scene's loading is not a frame
    int code = window.Run();
    if (options.stats)
        std::printf("frame medians over %zu frames: %s\n", engine::FrameStats::count(),
                    engine::FrameStats::Describe(engine::FrameStats::Median()).c_str());
    Log::Info("Window closed after scene " + engine::Scenes::activeSceneName());
    engine::Preferences::Save();
    engine::World::Reset();
    window.Close();
    return code;
}
}  // namespace

int RunGame(const Options& options) {
    // The command line is settled before anything is created: a refused run leaves no data folder.
    scenes::RegisterAll();
    const std::string first = options.menu ? scenes::kMenu : options.scene.value_or(scenes::kConsent);
    if (engine::Scenes::BuildIndexOf(first) < 0) {
        std::fprintf(stderr, "courthero: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    if (options.dataRoot) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.dataRoot, ec)) {
            std::fprintf(stderr, "courthero: --data-root %s is not a folder\n", options.dataRoot->c_str());
            return 2;
        }
        engine::Paths::SetDataRoot(*options.dataRoot);
    }
    if (options.dataDir) engine::Paths::OverridePersistentDataPath(*options.dataDir);
    engine::Log::SetDebugEnabled(options.verbose);
    if (options.verbose) {
        Log::SetConsoleLevel(engine::LogLevel::Debug);
    } else if (options.simulate || options.balance) {
        // The results are the output; the terminal gets only what needs attention.
        Log::SetConsoleLevel(engine::LogLevel::Warning);
    }
    // Playing on with a folder that takes no files would lose every save without a word.
    if (std::string problem = engine::Paths::CheckFolders(); !problem.empty()) {
        std::fprintf(stderr, "courthero: unusable data folder %s\n", problem.c_str());
        return 2;
    }
    // Two games on one folder would each save over the other's progress.
    engine::FolderLock lock;
    if (std::string busy = lock.Acquire(engine::Paths::Folders()); !busy.empty()) {
        std::fprintf(stderr, "courthero: %s\n", busy.c_str());
        return 2;
    }
    engine::Paths::MoveOldLogs();
    engine::Log::SetFile(engine::Paths::LogFilePath().string());
    for (const std::string& note : lock.takenOver()) Log::Info(note);
    std::string roots;
    for (const auto& root : engine::Paths::DataRoots()) roots += (roots.empty() ? "" : ", ") + root.string();
    Log::Info("[files] Settings in " + engine::Paths::ConfigPath().string() + ", the log in " +
              engine::Paths::StatePath().string() + ", data assets from " + roots);
    engine::Random::Seed(options.seed.value_or(std::random_device{}()));
    Log::Info("Court Hero 3D starting; seed " + std::to_string(engine::Random::seed()) + ", data folder " +
              engine::Paths::persistentDataPath());

    // Before any screen is built: every label resolves its text in this language.
    engine::LanguageChoice::Start(options.lang ? engine::TextTable::Parse(*options.lang) : std::nullopt);
    // The player's volumes and mute, before anything plays.
    engine::AudioSettings::Apply();

    if (!ConfigBase::instance()) {
        std::fprintf(stderr, "courthero: the build configuration 'Config_d1' %s\n", ConfigProblem().c_str());
        return 1;
    }

    drawing_hooks::Install();
    // The match keeps the display awake; the window applies it once it is open.
    GameStartScript::keepScreenAwake = [](bool awake) { engine::Window::SetScreenSleepAllowed(!awake); };
    // Before anything touches the profile: purchases, cloud merges and reports reach the stores.
    ProgressionStores::Install();
    // Matches leave through the menus' curtain and reopen a tournament's screen.
    ScreenNavigation::InstallMatchExits();
    // The multiplayer screen's online button opens the lobby, on the server the command line
    // names for this run (else the player's preference, else the build's).
    MenuServices::instance().openOnlineLobby = [] { MultiplayerLobbyLayer::Open(); };
    if (options.online) game_server::SetUrl(*options.online);
    // The account, cloud saves, rankings and leaderboard live on the room server's HTTP port;
    // without an answer from it every screen keeps to what this computer has.
    Account::ServicesOn() = true;
    outside_services::Install(options.adServer, options.show, options.sampleAds);
    if (options.simulate || options.balance) return RunSimulation(options);
    if (options.menu && *options.menu != "main") MainMenuLayer::InitialTab() = *options.menu;
    if (options.lesson) SetFirstLesson(*options.lesson);
    // The window's lesson is the one a fresh profile meets: before the first career match.
    if (options.tutorial && !options.headless)
        MatchController::SetInitParameters(FirstCareerMatchAsTutorial());
    if (options.headless) return RunHeadless(options, first);
    return RunWindowed(options, first);
}
