/*
 * Checks how the navigation starts a match or returns to the menu. The two scenes are replaced by
 * loaders that append their name to a string, so a test can see which scene was asked for without
 * building it. Each loader call turns its input into match parameters, which are stored once the
 * curtain has closed and then read back here. Without a navigation manager there is no curtain,
 * and the parameters are stored at once. The registry and the stored parameters outlive a single
 * test, so the fixture clears both before and after.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "match/MatchController.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/Tournament.h"
#include "progression/TournamentController.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/LoadingLayer.h"
#include "ui/widgets/NavigationManager.h"

namespace {

class Loaders : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Scenes::ClearRegistry();
        // The loaders capture this fixture, so they must be unregistered before it is destroyed.
        engine::Scenes::Register("MenuScene", [this] { loaded += "menu;"; });
        engine::Scenes::Register("MatchScene", [this] { loaded += "match;"; });
        MatchController::SetInitParameters(nullptr);
        CareerBackend::instance().SetName("阿明");
        CareerBackend::instance().SetFlag(7);
    }
    void TearDown() override {
        MatchController::SetInitParameters(nullptr);
        engine::Scenes::ClearRegistry();
        TestWorld::TearDown();
    }
    // A scene with a curtain and the navigation, as every menu scene has.
    ScreenNavigation* BuildScene() {
        auto* go = engine::GameObject::Create("Navigation");
        auto* manager = go->AddComponent<NavigationManager>();
        manager->curtainTemplate = [] {
            engine::GameObject* curtain = engine::GameObject::Create("Curtain");
            curtain->AddComponent<LoadingLayer>();
            return curtain;
        };
        auto* navigation = go->AddComponent<ScreenNavigation>();
        Frames(20);  // the opening fade
        return navigation;
    }
    void Frames(int n) {
        // Steps are a fixed 1/60 second, so the 20 frames used below are a third of a second,
        // enough for the curtain to open or close.
        for (int i = 0; i < n; ++i) engine::World::Current().Tick(1.0 / 60.0);
    }
    std::string loaded;
};

TEST_F(Loaders, EachLoaderStoresItsParametersOnlyOnceTheCurtainIsClosed) {
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    // Opponents 3 and 4 are looked up by index below, so at least five definitions are needed.
    ASSERT_GT(defs.players.size(), 4u);
    // The league name differs from the career name, so the expected first player shows which of
    // the two a match took.
    LeagueController::instance().CreateLeagueWithFlag(5, "联赛我", 0);
    Tournament* cup =
        TournamentController::instance().TournamentForType(TournamentController::WorldChampionship);
    cup->CreateTournament();
    ASSERT_NE(cup->NextOpponent(), nullptr);
    // The difficulty serves as the index into the player definitions, which gives the expected
    // opponent name. It is read from the cup because the draw decides it.
    const int cupOpponent = cup->NextOpponent()->difficulty;
    CareerPlayer careerOpponent;
    // Values other than the usual 1 game and 11 points prove that a career match takes them from
    // its opponent.
    careerOpponent.gamesInSet = 2;
    careerOpponent.pointsIngame = 7;
    careerOpponent.playerDef = 3;
    MyLeagueMemberDAO leagueOpponent;
    leagueOpponent.difficulty = 4;
    MultiplayerParams online;
    online.opponentName = "Rival";
    online.opponentFlag = 9;

    struct Case {
        std::string name;
        std::function<void(ScreenNavigation&)> load;
        GameMode mode;
        int games, points;
        std::string player1, player2;
        // True for the modes that turn into the tutorial while it has not been shown; split screen
        // and online matches never do.
        bool tutorialRule;
    };
    const Case cases[] = {
        {"career", [&](ScreenNavigation& n) { n.LoadCareerMatch(careerOpponent); }, GameMode::GameModeCareer,
         2, 7, "阿明", defs.players[3].name, true},
        {"league", [&](ScreenNavigation& n) { n.LoadLeagueMatch(leagueOpponent); }, GameMode::GameModeLeague,
         1, 11, "联赛我", defs.players[4].name, true},
        {"tournament", [&](ScreenNavigation& n) { n.LoadTouramentMatch(cup); }, GameMode::GameModeTournament,
         1, 11, "阿明", defs.players[static_cast<std::size_t>(cupOpponent)].name, true},
        {"split", [](ScreenNavigation& n) { n.LoadSplitScreenMatch(); }, GameMode::SplitScreen, 1, 11,
         "Player 1", "Player 2", false},
        {"online", [&](ScreenNavigation& n) { n.LoadMultiplayerMatch(online); }, GameMode::Multiplayer, 1, 11,
         "阿明", "Rival", false},
    };
    for (bool shownTutorial : {false, true}) {
        ProfileTestAccess::Edit().shownTutorial = shownTutorial;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (shownTutorial ? " after the tutorial" : " before the tutorial"));
            // Parameters from the previous case would make the null check below fail, so they are
            // dropped first.
            MatchController::SetInitParameters(nullptr);
            loaded.clear();
            ScreenNavigation* navigation = BuildScene();
            c.load(*navigation);
            EXPECT_EQ(MatchController::StoredParameters(), nullptr);  // the curtain is still closing
            Frames(20);
            EXPECT_EQ(loaded, "match;");
            std::shared_ptr<MatchParameters> p = MatchController::StoredParameters();
            ASSERT_NE(p, nullptr);
            // Before the tutorial, the career case must come out as Tutorial with Career kept as
            // the original mode, while its 2 games, 7 points and both names stay the same. After
            // it, the mode is Career itself.
            const bool tutorial = c.tutorialRule && !shownTutorial;
            EXPECT_EQ(p->gameMode, tutorial ? GameMode::Tutorial : c.mode);
            if (tutorial) {
                EXPECT_EQ(p->originalGameMode, c.mode);
            }
            EXPECT_EQ(p->numGamesInSet, c.games);
            EXPECT_EQ(p->numPointsInGame, c.points);
            EXPECT_EQ(p->player1Name, c.player1);
            EXPECT_EQ(p->player2Name, c.player2);
        }
    }
}

TEST_F(Loaders, LoadMainAndSceneWithoutCurtainChangeAtOnce) {
    auto* navigation = engine::GameObject::Create("Navigation")->AddComponent<ScreenNavigation>();
    auto custom = std::make_shared<MatchParameters>();
    custom->numPointsInGame = 5;
    navigation->LoadMatch(custom);
    // Compares pointers: the caller's own object is stored, not a copy.
    EXPECT_EQ(MatchController::StoredParameters(), custom);  // no manager, no curtain: at once
    Frames(1);
    EXPECT_EQ(loaded, "match;");

    loaded.clear();
    // This navigation has a manager and so a curtain, hence the 20 frames where one was enough
    // above.
    BuildScene()->LoadMain();
    Frames(20);
    EXPECT_EQ(loaded, "menu;");
}

TEST_F(Loaders, MissingInputIsRefusedWithoutLoading) {
    ScreenNavigation* navigation = BuildScene();
    Tournament* cup =
        TournamentController::instance().TournamentForType(TournamentController::WorldChampionship);
    navigation->LoadTouramentMatch(cup);  // not created: no next opponent
    navigation->LoadTouramentMatch(nullptr);
    navigation->LoadMatch(nullptr);
    // The same wait lets a valid match load in the first test, so an empty string here means the
    // calls were refused and not merely late.
    Frames(20);
    EXPECT_EQ(loaded, "");
    EXPECT_EQ(MatchController::StoredParameters(), nullptr);
}

}  // namespace
