// The end of a single-device match by mode, and leaving a match before its end.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextAnimation.h"
#include "match/CameraController.h"
#include "match/MatchExits.h"
#include "match/MatchUI.h"
#include "players/HumanPlayer.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/TournamentController.h"
#include "tests/match_flow/MatchFlowFixture.h"
#include "ui/MainNavigationManager.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/UIDialog.h"

namespace match_flow_test {
namespace {

// Two stub scenes stand in for the real ones. Each only creates one named root object, so a test
// learns which scene was loaded by looking that object up by name.
class EndOfMatch : public MatchFlowTest {
protected:
    // The registry is emptied first so that only the stubs can be loaded. The exits are installed
    // last, so a match that is left goes through the menus' handlers unless a test resets them.
    void SetUp() override {
        MatchFlowTest::SetUp();
        engine::Scenes::ClearRegistry();
        engine::Scenes::Register("MenuScene", [] { engine::GameObject::Create("Menu.Root"); });
        engine::Scenes::Register("MatchScene", [] { engine::GameObject::Create("Match.Root"); });
        ScreenNavigation::InstallMatchExits();
    }
    // Registered scenes, the menus' start parameters and the exits are static state that outlives
    // a test. They are put back here, so the next test does not find a tournament still waiting to
    // be reopened.
    void TearDown() override {
        engine::Scenes::ClearRegistry();
        MainNavigationManager::InitParameters() = {};
        MatchExits::Reset();
        MatchFlowTest::TearDown();
    }
    static bool InMenu() { return engine::GameObject::Find("Menu.Root") != nullptr; }
};

// The match is lost by leaving: the opponent gains exactly one win, the person gains none, and the
// menus are handed the same tournament to open.
TEST_F(EndOfMatch, QuittingATournamentMatchLosesItAndReopensTheTournament) {
    Tournament* t = TournamentController::instance().TournamentForType(0);
    ASSERT_NE(t, nullptr);
    t->CreateTournament();
    MyLeagueMemberDAO* opponent = t->NextOpponent();
    ASSERT_NE(opponent, nullptr);
    // Both counts are copied before the match because the checks compare against them. A
    // tournament member may already have wins, so absolute numbers would not do.
    const int opponentWins = opponent->wins, humanWins = t->humanPlayer()->wins;
    auto p = std::make_shared<MatchParameters>();
    // This shared pointer is built from an empty owner, so it points at the tournament without
    // owning it and never deletes it. get() still returns t, which the check on loadTournament
    // relies on.
    p->SetTournament(std::shared_ptr<Tournament>(std::shared_ptr<Tournament>{}, t), {1, 11, 0}, {"你", 0});
    StartMatch(p);
    match->PlayerWantsToExit();
    match->PlayerWantsToExit();  // a second quit must not report a second loss
    EXPECT_EQ(opponent->wins, opponentWins + 1);
    EXPECT_EQ(t->humanPlayer()->wins, humanWins);
    EXPECT_EQ(MainNavigationManager::InitParameters().loadTournament.get(), t);
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_TRUE(InMenu());
}

// Resetting the exits undoes what SetUp installed. The match then has to reach the menu scene
// without them, and no tournament is left for the menus to open.
TEST_F(EndOfMatch, WithoutTheMenusAMatchStillLeavesForTheMenuSceneAtOnce) {
    MatchExits::Reset();
    Tournament* t = TournamentController::instance().TournamentForType(0);
    ASSERT_NE(t, nullptr);
    t->CreateTournament();
    auto p = std::make_shared<MatchParameters>();
    p->SetTournament(std::shared_ptr<Tournament>(std::shared_ptr<Tournament>{}, t), {1, 11, 0}, {"你", 0});
    StartMatch(p);
    match->PlayerWantsToExit();
    EXPECT_EQ(MainNavigationManager::InitParameters().loadTournament, nullptr) << "the menus were not asked";
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_TRUE(InMenu());
}

// Covers both modes in one test: first a league match left after a point, then, once the menu
// scene is up, a career match left at its start.
TEST_F(EndOfMatch, QuittingACareerOrLeagueMatchReportsNothing) {
    LeagueController& league = LeagueController::instance();
    league.CreateLeagueWithFlag(0, "你", 0);
    // The opponent is taken as a copy, so the match parameters and the later checks do not hang on
    // the league's own entry.
    const MyLeagueMemberDAO opponent = *league.NextOpponent();
    const int played = league.MatchesPlayed();
    auto p = std::make_shared<MatchParameters>();
    p->SetLeague(opponent, {"你", 0});
    StartMatch(p);
    // The person leads 1:0 when leaving, which shows that a lead at the moment of quitting counts
    // neither as a match played nor as a win.
    Point(0);
    match->PlayerWantsToExit();
    EXPECT_EQ(league.MatchesPlayed(), played);
    EXPECT_EQ(league.HumanPlayer()->wins, 0);
    EXPECT_EQ(MainNavigationManager::InitParameters().loadTournament, nullptr);

    engine::HeadlessRunner::RunFrames(2);
    EXPECT_TRUE(InMenu());
    auto career = std::make_shared<CareerPlayer>();
    auto q = std::make_shared<MatchParameters>();
    q->SetCareer(career, {1, 11, 0}, {"你", 0});
    StartMatch(q);
    match->PlayerWantsToExit();
    EXPECT_EQ(CareerBackend::instance().StagesPassed(), 0);
}

// Follows one split-screen match from its layout through a 0:3 defeat to the closing question, and
// answers that question with no.
TEST_F(EndOfMatch, SplitScreenGivesEachHalfItsCameraItsTextAndTheRematchQuestion) {
    auto p = std::make_shared<MatchParameters>();
    p->SetSplitScreen();
    p->numPointsInGame = 3;
    StartMatch(p);
    ASSERT_EQ(match->players().size(), 2u);
    ASSERT_EQ(match->cameras().size(), 2u);
    auto* left = match->cameras()[0]->GetComponent<engine::Camera>();
    auto* right = match->cameras()[1]->GetComponent<engine::Camera>();
    // The rectangle is x, y, width and height as shares of the screen: the left half starts at 0
    // and the right at 0.5, both half as wide and full height.
    EXPECT_EQ(left->rect, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(right->rect, glm::vec4(0.5f, 0.0f, 0.5f, 1.0f));
    const std::uint32_t one = engine::Layers::Bit(engine::Layers::kCamera1);
    const std::uint32_t two = engine::Layers::Bit(engine::Layers::kCamera2);
    // Masking with both bits leaves only the two per-camera layers. Each camera must keep its own
    // and drop the other's, or one half would draw what is meant for the other.
    EXPECT_EQ(right->cullingMask & (one | two), two);
    EXPECT_EQ(left->cullingMask & (one | two), one);
    // The cameras wait at opposite ends of the table: their z values mirror each other around 0.
    EXPECT_NEAR(match->cameras()[1]->idlePosition.z, -match->cameras()[0]->idlePosition.z, 1e-4f);
    for (int tag : {0, 1}) {
        auto* human = dynamic_cast<HumanPlayer*>(match->players()[static_cast<std::size_t>(tag)]);
        ASSERT_NE(human, nullptr);
        EXPECT_EQ(human->myCamera, match->cameras()[static_cast<std::size_t>(tag)]);
    }
    EXPECT_EQ(match->headlines.front(), "1 场，3 分比赛");

    // With three points to a game, three in a row for tag 1 end it at 0:3. The same result then
    // reads as a defeat in the first half and a victory in the second.
    for (int i = 0; i < 3; ++i) Point(1);
    ASSERT_TRUE(match->isGameDone());
    EXPECT_EQ(ui->headlines.textEffect->text(), "你输了");
    EXPECT_EQ(ui->headlines.textEffectCam2->text(), "你赢了");
    // The question does not appear in the same call that ends the game, so frames are run until
    // its header shows, 600 at most.
    ASSERT_TRUE(
        engine::HeadlessRunner::RunUntil([&] { return dialog->headerLabel->text() == "游戏完成"; }, 600));
    EXPECT_EQ(dialog->textLabel->text(), "得分 0:3");
    EXPECT_EQ(dialog->yesLabel->text(), "再玩一次");
    EXPECT_EQ(dialog->noLabel->text(), "主页");
    // Cancel is the button labelled as the way to the main page, so it has to lead to the menu
    // scene.
    dialog->OnCancel();
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_TRUE(InMenu());
}

// Answers the same question with yes. A game of two points is over after two calls, and the
// parameters must still say split screen so that the reloaded scene starts the same mode.
TEST_F(EndOfMatch, SplitScreenRematchReloadsTheMatchScene) {
    auto p = std::make_shared<MatchParameters>();
    p->SetSplitScreen();
    p->numPointsInGame = 2;
    ASSERT_TRUE(engine::Scenes::LoadSceneNow("MatchScene"));  // so there is a scene to reload
    StartMatch(p);
    Point(0);
    Point(0);
    ASSERT_TRUE(
        engine::HeadlessRunner::RunUntil([&] { return dialog->headerLabel->text() == "游戏完成"; }, 600));
    dialog->OnOk();
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_NE(engine::GameObject::Find("Match.Root"), nullptr);
    EXPECT_EQ(MatchController::InitParameters().gameMode, GameMode::SplitScreen);
}

}  // namespace
}  // namespace match_flow_test
