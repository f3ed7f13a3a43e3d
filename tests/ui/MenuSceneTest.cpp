#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "match/MatchController.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/PlayerSettings.h"
#include "progression/Tournament.h"
#include "progression/TournamentController.h"
#include "tests/support/TestWorld.h"
#include "ui/FirstScenes.h"
#include "ui/LoadingLayer.h"
#include "ui/MainNavigationManager.h"
#include "ui/MenuScene.h"
#include "ui/NavigationManager.h"
#include "ui/PublisherServices.h"
#include "ui/QuickMatchMenu.h"
#include "ui/UIDialog.h"

namespace {

class MenuScene : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Scenes::ClearRegistry();
        engine::Scenes::Register("MenuScene", first_scenes::BuildMenuScene);
        engine::Scenes::Register(MatchController::kSceneName, [this] { loaded += "match;"; });
        MatchController::SetInitParameters(nullptr);
        MainNavigationManager::InitParameters() = {};
        PublisherServices::instance() = {};
        PublisherServices::instance().quitApplication = [this] { ++quits; };
        // Past the first match, so each mode is played as itself rather than as the tutorial.
        PlayerSettings::instance().model.shownTutorial = true;
    }
    void TearDown() override {
        MatchController::SetInitParameters(nullptr);
        MainNavigationManager::InitParameters() = {};
        PublisherServices::instance() = {};
        CareerGameMode::Unload();
        engine::Scenes::ClearRegistry();
        TestWorld::TearDown();
    }
    // The menu scene as the program loads it, after its opening fade.
    QuickMatchMenu* OpenMenu() {
        loaded.clear();
        engine::Scenes::LoadSceneNow("MenuScene");
        Frames(20);
        engine::GameObject* layer = engine::GameObject::Find("QuickMatchMenu");
        return layer ? layer->GetComponent<QuickMatchMenu>() : nullptr;
    }
    void Frames(int n, bool back = false) {
        for (int i = 0; i < n; ++i) {
            engine::Input::FrameState s;
            s.backKey = back && i == 0;
            engine::Input::SetFrame(s);
            engine::World::Current().Tick(1.0 / 60.0);
        }
    }
    static void Press(const std::string& name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<engine::ui2d::Button>()->OnClick();
    }
    static engine::GameObject* Top() { return NavigationManager::instance()->TopLayer(); }
    static std::string DialogHeader() { return UIDialog::instance()->headerLabel->text(); }
    std::string loaded;
    int quits = 0;
};

TEST_F(MenuScene, EachButtonStartsItsMatchOnceAfterTheCurtainHasClosed) {
    LeagueController& league = LeagueController::instance();
    Tournament* friendly = TournamentController::instance().TournamentForType(TournamentController::Friendly);
    const CareerPlayer& first = CareerGameMode::instance()->group(0)->playerDefs.at(0);
    struct Case {
        std::string button;
        GameMode mode;
        int games, points;
        std::function<void(const MatchParameters&)> check;
    };
    const Case cases[] = {
        {"CareerMatch", GameMode::GameModeCareer, first.gamesInSet, first.pointsIngame,
         [&](const MatchParameters& p) {
             ASSERT_NE(p.opponent, nullptr);
             EXPECT_EQ(p.opponent->id(), first.id());
             EXPECT_EQ(p.player2Name, PlayerDeffinition::instance().definitionForIndex(first.playerDef).name);
         }},
        {"LeagueMatch", GameMode::GameModeLeague, 1, 11,
         [&](const MatchParameters& p) {
             ASSERT_TRUE(league.isLeagueInProgress());
             EXPECT_EQ(league.LeagueLevel(), 0);
             EXPECT_EQ(league.MatchesPlayed(), 1);  // one round played out, not one per press
             ASSERT_TRUE(p.leagueOpponent.has_value());
             EXPECT_EQ(p.leagueOpponent->name, league.model.participants.at(1).name);
         }},
        {"TournamentMatch", GameMode::GameModeTournament, 1, 11,
         [&](const MatchParameters& p) {
             EXPECT_TRUE(friendly->IsTournamentCreated());
             EXPECT_EQ(p.tournament.get(), friendly);
         }},
        {"SplitScreenMatch", GameMode::SplitScreen, 1, 11, [](const MatchParameters&) {}},
    };
    CareerBackend::instance().SetName("阿明");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MatchController::SetInitParameters(nullptr);
        QuickMatchMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Top(), &menu->gameObject());
        Press(c.button);
        Press(c.button);            // a double tap
        Press("SplitScreenMatch");  // and a second button while the curtain closes
        EXPECT_EQ(MatchController::StoredParameters(), nullptr);
        Frames(20);
        EXPECT_EQ(loaded, "match;");
        std::shared_ptr<MatchParameters> p = MatchController::StoredParameters();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gameMode, c.mode);
        EXPECT_EQ(p->numGamesInSet, c.games);
        EXPECT_EQ(p->numPointsInGame, c.points);
        if (c.mode != GameMode::SplitScreen) {
            EXPECT_EQ(p->player1Name, "阿明");
        }
        c.check(*p);
    }

    Restart();  // what the first presses created was saved
    EXPECT_TRUE(LeagueController::instance().isLeagueInProgress());
    EXPECT_EQ(LeagueController::instance().MatchesPlayed(), 1);
    EXPECT_TRUE(TournamentController::instance()
                    .TournamentForType(TournamentController::Friendly)
                    ->IsTournamentCreated());
}

TEST_F(MenuScene, StartAndMenuScenesOpenBehindAFadingCurtain) {
    engine::Scenes::Register("Start", first_scenes::BuildStartScene);
    for (const char* scene : {"Start", "MenuScene"}) {
        SCOPED_TRACE(scene);
        engine::Scenes::LoadSceneNow(scene);
        Frames(1);
        LoadingLayer* curtain = NavigationManager::instance()->loading;
        ASSERT_NE(curtain, nullptr);
        EXPECT_TRUE(curtain->gameObject().activeSelf());
        Frames(20);
        EXPECT_FALSE(curtain->gameObject().activeSelf());
    }
}

TEST_F(MenuScene, MissingCareerLadderLogsAndStays) {
    CareerGameMode::Install(std::make_unique<CareerGameMode>());
    QuickMatchMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    engine::LogCapture log;
    Press("CareerMatch");
    Frames(20);
    EXPECT_EQ(loaded, "");
    EXPECT_TRUE(log.Contains("career match cannot start"));
    EXPECT_FALSE(menu->isLoading());
    Press("SplitScreenMatch");  // the screen still works
    Frames(20);
    EXPECT_EQ(loaded, "match;");
}

TEST_F(MenuScene, LeagueWaitsForItsNextRoundAndRollsOverAFinishedSeason) {
    LeagueController& league = LeagueController::instance();
    league.CreateLeagueWithFlag(3, "阿明", 0);
    league.SetActiveTime(0, 30);
    QuickMatchMenu* menu = OpenMenu();
    Press("LeagueMatch");
    Frames(20);
    EXPECT_EQ(loaded, "");
    EXPECT_EQ(menu->statusText().rfind("下一场比赛\n", 0), 0u) << menu->statusText();
    EXPECT_EQ(league.MatchesPlayed(), 0);

    // A season played out with the human on top: promoted, told so, and the next press plays.
    league.model.machesPlayed = league.TotalMatchesForLeague();
    league.HumanPlayer()->wins = 7;
    league.SetActiveTime(0, 0);
    Press("LeagueMatch");
    Frames(20);
    EXPECT_EQ(loaded, "");
    EXPECT_EQ(league.LeagueLevel(), 1);
    EXPECT_EQ(league.MatchesPlayed(), 0);
    EXPECT_EQ(DialogHeader(), "联赛结束！");
    EXPECT_EQ(UIDialog::instance()->textLabel->text(),
              "恭喜您！您获得了 1 名次！您晋级到  " + league.LeagueName());
    Press("LeagueMatch");  // under the dialog: ignored
    Frames(20);
    EXPECT_EQ(loaded, "");
    UIDialog::instance()->OnOk();
    EXPECT_EQ(Top(), &menu->gameObject());
    Press("LeagueMatch");
    Frames(20);
    EXPECT_EQ(loaded, "match;");
    EXPECT_EQ(MatchController::StoredParameters()->player1Name, "阿明");
}

TEST_F(MenuScene, ReturnFromTournamentShowsItsRoundAndBackKeyAsksToQuit) {
    Tournament* friendly = TournamentController::instance().TournamentForType(TournamentController::Friendly);
    friendly->CreateTournament();
    MainNavigationManager::InitParameters().loadTournament =
        std::shared_ptr<Tournament>(std::shared_ptr<Tournament>{}, friendly);
    QuickMatchMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->statusText(), "友谊赛  四强赛 VS " + friendly->NextOpponent()->name);
    EXPECT_EQ(MainNavigationManager::InitParameters().loadTournament, nullptr);
    EXPECT_TRUE(menu->gameObject().activeInHierarchy());
    EXPECT_EQ(Top(), &menu->gameObject());

    Frames(2, true);
    EXPECT_EQ(DialogHeader(), "退出游戏?");
    Frames(2, true);  // the back key on the dialog does not stack a second question
    Press("No");
    EXPECT_EQ(Top(), &menu->gameObject());
    EXPECT_EQ(quits, 0);
    Frames(2, true);
    Press("Yes");
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Top(), &menu->gameObject());
}

TEST_F(MenuScene, FinishedAchievementIsPaidOnceAndAnnouncedWhenTheMenuIsShown) {
    for (const CareerPlayer& p : CareerGameMode::instance()->group(0)->playerDefs) p.stars(3);
    PlayerSettings::instance().model.coins = 20;
    QuickMatchMenu* menu = OpenMenu();
    EXPECT_EQ(PlayerSettings::instance().model.coins, 30);
    EXPECT_EQ(DialogHeader(), "Training Certificate");
    EXPECT_EQ(menu->ballsLabel->text(), "球 30");
    UIDialog::instance()->OnOk();
    EXPECT_EQ(Top(), &menu->gameObject());

    Restart();
    PlayerSettings::instance().model.shownTutorial = true;
    menu = OpenMenu();
    EXPECT_EQ(PlayerSettings::instance().model.coins, 30);
    EXPECT_EQ(Top(), &menu->gameObject());  // nothing new to announce
}

}  // namespace
