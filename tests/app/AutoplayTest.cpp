// --autoplay: the scripted person stands in for the mouse in whatever match the window shows.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/GameScenes.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/GameMatchController.h"
#include "match/MatchScene.h"
#include "match/MatchUI.h"
#include "progression/CareerGameMode.h"
#include "progression/ProgressionStores.h"
#include "progression/UIWinDialog.h"
#include "tests/support/ProgramScenes.h"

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
    match->ui->OnVSClick();
    for (int frame = 0; frame < 60 * 60 * 10 && !dialogs.front()->isShown(); ++frame) {
        engine::Input::SetFrame({});
        engine::HeadlessRunner::RunFrames(1);
    }
    EXPECT_TRUE(dialogs.front()->isShown())
        << match->score.totalScores[0] << ":" << match->score.totalScores[1];
    // Leaving the match drops the scripts with their players; later frames must not touch them.
    engine::Scenes::LoadSceneNow(scenes::kMenu);
    for (int frame = 0; frame < 5; ++frame) {
        engine::Input::SetFrame({});
        engine::HeadlessRunner::RunFrames(1);
    }
    EXPECT_TRUE(engine::Input::touches().empty());
}

}  // namespace
