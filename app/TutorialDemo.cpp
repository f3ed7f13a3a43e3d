/*
 * Plays the tutorial without a window, with a scripted person doing the swipes, and prints each
 * lesson as it is entered or passed. FirstCareerMatchAsTutorial makes the match parameters and
 * RunTutorialDemo loads them, steps frames until the lesson reports "complete", then confirms the
 * closing dialog and checks that the chosen match loads. The player's profile is copied before the
 * run and put back after it, with saving held in between. SetFirstLesson, if used, has to be
 * called before the run to have an effect on it.
 */
#include "app/TutorialDemo.h"

#include <cstdio>
#include <ostream>

#include "app/GameScenes.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchScene.h"
#include "match/TutorialMatchController.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/profile/PlayerSettings.h"
#include "ui/widgets/UIDialog.h"

namespace {
// Far more game time than the lesson needs; it only guards against a stuck run.
constexpr long long kMaxLessonFrames = 60LL * 60 * 30;

// Only a label for the output. It knows the same four names as SetFirstLesson and gives an empty
// string for any other.
const char* StepOf(const std::string& lesson) {
    if (lesson == "return") return "step 0 ReturnShotStep";
    if (lesson == "timing") return "step 4 TimingLearnStep";
    if (lesson == "accuracy") return "step 6 AccuracyLearnStep";
    if (lesson == "serve") return "step 7 ServeStep";
    return "";
}

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::GameModeCareer:
            return "career";
        case GameMode::GameModeLeague:
            return "league";
        case GameMode::GameModeTournament:
            return "tournament";
        case GameMode::Tutorial:
            return "tutorial";
        default:
            return "other";
    }
}

// Game time, not wall time: frames times the runner's fixed step. Padded to six characters so the
// columns line up, so 12.5 seconds reads "  12.5s".
std::string Seconds(long long frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%6.1fs",
                  static_cast<double>(frames) * engine::HeadlessRunner::kFrameTime);
    return text;
}
}  // namespace

// Takes the first player of the ladder's first group as the opponent. With no ladder, no group or
// an empty group the career part is skipped, and the result is a tutorial without a career match
// behind it.
std::shared_ptr<MatchParameters> FirstCareerMatchAsTutorial() {
    auto p = std::make_shared<MatchParameters>();
    const CareerGameMode* ladder = CareerGameMode::instance();
    const CareerGroup* group = ladder ? ladder->group(0) : nullptr;
    if (group && !group->playerDefs.empty()) {
        const CareerPlayer& first = group->playerDefs.front();
        // A copy of the ladder's entry, so the parameters do not depend on the group staying in
        // memory.
        p->SetCareer(std::make_shared<CareerPlayer>(first),
                     {first.gamesInSet, first.pointsIngame, first.playerDef},
                     {CareerBackend::DefaultName, 0});
    }
    // Comes last, on parameters that already hold the career match; RunTutorialDemo prints
    // originalGameMode as the match that follows the lesson.
    p->SetTutorial();
    return p;
}

// Names must match exactly. An unknown one returns false and leaves firstLesson as it was; a known
// one stays set for later tutorials in the same process.
bool SetFirstLesson(const std::string& name) {
    using Lesson = TutorialMatchController::Lesson;
    if (name == "return")
        TutorialMatchController::firstLesson = Lesson::Return;
    else if (name == "timing")
        TutorialMatchController::firstLesson = Lesson::Timing;
    else if (name == "accuracy")
        TutorialMatchController::firstLesson = Lesson::Accuracy;
    else if (name == "serve")
        TutorialMatchController::firstLesson = Lesson::Serve;
    else
        return false;
    return true;
}

// Returns 0 only when the lesson completed and the match after it loaded; a failed set-up, a
// lesson that runs out of frames or a match that does not appear gives 1.
int RunTutorialDemo(std::uint64_t seed, std::ostream& out) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::Input::SetScreenSize(1280, 720);
    match_scene::SetDresser({});
    // A demo shows the lesson; it must not mark the player's own profile as taught, not even
    // when it is killed halfway: nothing is written until the profile is put back.
    const MyPlayerModel before = PlayerSettings::instance().Model();
    engine::Preferences::HoldSaves(true);

    std::shared_ptr<MatchParameters> p = FirstCareerMatchAsTutorial();
    out << "Court Hero 3D tutorial: " << p->ShownName(0).str()
        << " (scripted swipes) with the trainer, then a " << ModeName(p->originalGameMode)
        << " match against " << p->ShownName(1).str() << " (seed " << seed << ")\n";
    MatchController::Load(p);
    // Gives the load frames to run in before the controller is looked up in the new scene.
    engine::HeadlessRunner::RunFrames(2);
    auto* tutorial = engine::World::Current().FindObjectOfType<TutorialMatchController>();
    auto* human = tutorial ? tutorial->human : nullptr;
    if (!human || tutorial->cameras().empty()) {
        out << "the tutorial could not be set up\n";
        engine::Preferences::HoldSaves(false);
        return 1;
    }
    long long frames = 0;
    bool complete = false;
    // Captures the locals by reference, so it may be called only while this function runs. It is
    // set before the first scripted frame so that no lesson goes unprinted from there on.
    tutorial->onLesson = [&](const std::string& lesson, bool passed) {
        if (lesson == "complete") {
            complete = true;
            out << Seconds(frames) << "  lesson complete; shownTutorial set\n";
            return;
        }
        out << Seconds(frames) << "  " << lesson << " (" << StepOf(lesson)
            << "): " << (passed ? "passed" : "entered") << "\n";
    };
    ScriptedHuman person(human, tutorial->cameras()[0]->GetComponent<engine::Camera>());
    engine::Text said;
    // complete is tested first, so the count stops with the frame that finished the lesson. The
    // count goes up before the frame is played, so a message from the first frame is stamped with
    // frame 1.
    while (!complete && frames++ < kMaxLessonFrames) {
        ScriptedHuman::RunFrame({&person});
        // Prints a sentence when it changes, not on every frame it is shown. A cleared text is
        // remembered too, without printing, so the same sentence shown again later is printed
        // again.
        if (tutorial->notificationText != said) {
            said = tutorial->notificationText;
            if (!said.empty()) out << Seconds(frames) << "    trainer: " << said.str() << "\n";
        }
    }
    int code = 0;
    if (!complete) {
        out << "the lesson did not finish\n";
        code = 1;
    } else {
        out << "           timing lesson: " << tutorial->goodShots << " good-shot points in "
            << tutorial->allShots << " graded shots; " << person.stats().swipes << " swipes, "
            << person.stats().serves << " serves\n";
        // The completion dialog's button leads to the match that was chosen.
        if (UIDialog* d = tutorial->dialog ? tutorial->dialog : UIDialog::instance()) d->OnOk();
        // Waits at most 600 frames for the match. The result is not used, because the same search
        // below decides between success and failure.
        engine::HeadlessRunner::RunUntil(
            [] { return engine::World::Current().FindObjectOfType<GameMatchController>() != nullptr; }, 600);
        // Has to be read before SetInitParameters(nullptr) below clears the parameters.
        const MatchParameters& next = MatchController::InitParameters();
        if (engine::World::Current().FindObjectOfType<GameMatchController>()) {
            out << "next: " << ModeName(next.gameMode) << " match, " << next.ShownName(0).str() << " vs "
                << next.ShownName(1).str() << ", " << next.numGamesInSet << " game(s) of "
                << next.numPointsInGame << " points\n";
        } else {
            out << "the chosen match did not load\n";
            code = 1;
        }
    }
    // From here the shared state goes back to neutral for whatever runs next in this process:
    // empty input, a new world, normal time scale and no match parameters waiting.
    engine::Input::SetFrame({});
    engine::World::Reset();
    engine::Time::SetTimeScale(1.0f);
    MatchController::SetInitParameters(nullptr);
    engine::Preferences::HoldSaves(false);
    PlayerSettings::instance().UndoLessonDemo(before);
    return code;
}
