// --autoplay: the scripted person stands in for the mouse in whatever match the window shows.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/GameScenes.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/GameMatchController.h"
#include "match/InstantReplay.h"
#include "match/MatchScene.h"
#include "match/MatchUI.h"
#include "match/TutorialMatchController.h"
#include "progression/CareerGameMode.h"
#include "progression/ProgressionStores.h"
#include "progression/UIWinDialog.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/support/ProgramScenes.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/UIDialog.h"

namespace {

using Autoplay = testing_support::ProgramScenes;

// The backend sets an empty frame each time, as a window nobody touches would: only the script's
// fingers can serve and return, so a finished match shows they reached the player.
TEST_F(Autoplay, ScriptedPersonFinishesAMatchNobodyTouches) {
    autoplay::Install();
    const CareerGameMode* ladder = CareerGameMode::instance();
    ASSERT_TRUE(ladder && ladder->group(0) && !ladder->group(0)->playerDefs.empty());
    const CareerPlayer& first = ladder->group(0)->playerDefs[0];
    auto p = std::make_shared<MatchParameters>();
    p->SetCareer(std::make_shared<CareerPlayer>(first), {1, 3, first.playerDef}, {"你", 0});
    MatchController::Load(p);
    engine::HeadlessRunner::RunFrames(2);
    auto* match = engine::World::Current().FindObjectOfType<GameMatchController>();
    ASSERT_NE(match, nullptr);
    const auto dialogs = engine::World::Current().FindObjectsOfType<UIWinDialog>(true);
    ASSERT_EQ(dialogs.size(), 1u);
    // The opening screen's button, as a person presses it: while that screen is up it takes
    // every press, so the script could not serve behind it.
    match->setup.ui->OnVSClick();
    for (int frame = 0; frame < 60 * 60 * 10 && !dialogs.front()->isShown(); ++frame) {
        engine::Input::SetFrame({});
        engine::HeadlessRunner::RunFrames(1);
    }
    EXPECT_TRUE(dialogs.front()->isShown())
        << match->score().totalScores[0] << ":" << match->score().totalScores[1];
    // Leaving the match drops the scripts with their players; later frames must not touch them.
    engine::Scenes::LoadSceneNow(scenes::kMenu);
    for (int frame = 0; frame < 5; ++frame) {
        engine::Input::SetFrame({});
        engine::HeadlessRunner::RunFrames(1);
    }
    EXPECT_TRUE(engine::Input::touches().empty());
}

// A fresh profile under --autoplay, as a newcomer's first session runs: the menus' first career
// match becomes the lesson, the script plays it through, and the career match it leads to is
// played by the script too (the players of the new scene get scripts of their own, even where the
// allocator puts them where the lesson's players were), and its first long rally replays by itself
// and plays through to the end.
TEST_F(Autoplay, TheLessonThenTheFirstCareerMatchAndItsReplayArePlayedByTheScript) {
    engine::Random::Seed(3);
    autoplay::Install();
    MatchController::showReplays = true;
    const CareerGameMode* ladder = CareerGameMode::instance();
    ASSERT_TRUE(ladder && ladder->group(0) && !ladder->group(0)->playerDefs.empty());
    ASSERT_FALSE(PlayerSettings::instance().Model().shownTutorial);
    ASSERT_TRUE(engine::Scenes::LoadSceneNow(scenes::kMenu));
    ASSERT_NE(ScreenNavigation::instance(), nullptr);
    ScreenNavigation::instance()->LoadCareerMatch(ladder->group(0)->playerDefs[0]);
    auto frame = [] {
        engine::Input::SetFrame({});
        engine::HeadlessRunner::RunFrames(1);
    };
    TutorialMatchController* lesson = nullptr;
    for (int i = 0; i < 600 && !lesson; ++i, frame())
        lesson = engine::World::Current().FindObjectOfType<TutorialMatchController>();
    ASSERT_NE(lesson, nullptr);
    bool complete = false;
    lesson->onLesson = [&](const std::string& l, bool) { complete = complete || l == "complete"; };
    for (int i = 0; i < 60 * 60 * 8 && !complete; ++i) frame();
    ASSERT_TRUE(complete) << "the script did not finish the lesson";
    lesson->dialog->OnOk();  // "开始游戏", as a person presses it

    GameMatchController* match = nullptr;
    for (int i = 0; i < 600 && !match; ++i, frame())
        match = engine::World::Current().FindObjectOfType<GameMatchController>();
    ASSERT_NE(match, nullptr);
    match->setup.ui->OnVSClick();
    const auto dialogs = engine::World::Current().FindObjectsOfType<UIWinDialog>(true);
    ASSERT_EQ(dialogs.size(), 1u);
    int replays = 0;
    for (int i = 0; i < 60 * 60 * 15 && !dialogs.front()->isShown(); ++i) {
        frame();
        if (match->replay()->playing()) {
            ++replays;
            // A replay plays at its own pace: it ends well within twice its length at that pace
            // (the first one after the lesson once crawled for minutes).
            const ReplayRecording& point = match->replay()->lastPoint();
            const float length = 2.0f * (point.endTime() - point.startTime()) / InstantReplay::kSpeed;
            int frames = 0;
            for (; match->replay()->playing() && frames < 60 * length; ++frames) frame();
            EXPECT_FALSE(match->replay()->playing()) << "the replay did not come to its end";
            if (match->replay()->playing()) match->replay()->Skip();
        }
    }
    EXPECT_GT(match->score().totalScores[0] + match->score().totalScores[1], 0)
        << "nobody served after the lesson";
    EXPECT_TRUE(dialogs.front()->isShown())
        << match->score().totalScores[0] << ":" << match->score().totalScores[1];
    EXPECT_GT(replays, 0) << "no rally of the match replayed by itself";
    MatchController::showReplays = false;
}

}  // namespace
