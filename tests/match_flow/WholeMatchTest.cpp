// A whole career match in the program's own match scene, from the first serve to the menus.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchScene.h"
#include "match/MatchUI.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/ProgressionStores.h"
#include "progression/UIWinDialog.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/support/ProgramScenes.h"

namespace {

using WholeMatch = testing_support::ProgramScenes;

TEST_F(WholeMatch, CareerMatchReportsToTheCareerShowsTheResultAndReturnsToTheMenus) {
    const CareerGameMode* ladder = CareerGameMode::instance();
    ASSERT_TRUE(ladder && ladder->group(0) && !ladder->group(0)->playerDefs.empty());
    const CareerPlayer& first = ladder->group(0)->playerDefs[0];
    // The first opponent, over a short game so the test stays quick.
    auto opponent = std::make_shared<CareerPlayer>(first);
    auto p = std::make_shared<MatchParameters>();
    p->SetCareer(opponent, {1, 3, first.playerDef}, {"你", 0});
    const int gamesBefore = PlayerSettings::instance().Model().arcadeGamesPlayed;
    MatchController::Load(p);
    engine::HeadlessRunner::RunFrames(2);  // the load, then the controller's first frame
    ASSERT_EQ(engine::Scenes::activeSceneName(), scenes::kMatch);

    auto* match = engine::World::Current().FindObjectOfType<GameMatchController>();
    ASSERT_NE(match, nullptr);
    auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    ASSERT_NE(human, nullptr);
    // The dialog waits hidden until the end.
    const auto dialogs = engine::World::Current().FindObjectsOfType<UIWinDialog>(true);
    ASSERT_EQ(dialogs.size(), 1u);
    UIWinDialog* dialog = dialogs.front();
    // The opening screen first: the opponent's description and its button.
    ASSERT_TRUE(match->showGame());
    // Its button, as a person presses it: the screen goes and the game starts.
    match->setup.ui->OnVSClick();

    // A person plays it: swipes and serves with a club player's timing.
    ScriptedHuman person(human, match->cameras()[0]->GetComponent<engine::Camera>());
    for (int frame = 0; frame < 60 * 60 * 10 && !dialog->isShown(); ++frame)
        ScriptedHuman::RunFrame({&person});
    ASSERT_TRUE(dialog->isShown()) << "score " << match->score().totalScores[0] << ":"
                                   << match->score().totalScores[1];
    EXPECT_TRUE(match->isGameDone());
    EXPECT_GT(person.stats().swipes, 0);

    // The report reached the career and the profile, and both were saved.
    EXPECT_EQ(PlayerSettings::instance().Model().arcadeGamesPlayed, gamesBefore + 1);
    EXPECT_NE(CareerBackend::instance().passedStage(first.id()), nullptr);
    std::ifstream in(dataDir() / "prefs.json");
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find(CareerBackend::Filename), std::string::npos);
    EXPECT_NE(stored.find(PlayerSettings::PlayerFilename), std::string::npos);

    dialog->OnOk();
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil(
        [] { return engine::Scenes::activeSceneName() == scenes::kMenu; }, 600));
}

}  // namespace
