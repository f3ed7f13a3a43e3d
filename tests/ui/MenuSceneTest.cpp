/*
 * Plays the menus through from the opened scene to the stored match parameters, checking layers,
 * dialog texts, prices and progress on the way. A test first puts the profile, stars or league
 * into the state it needs, then opens the menu, since the scene reads much of that state as it
 * opens. Matches are not played: Loaded() shows what would have started, and the test writes the
 * result itself as stars, wins or a score. Expected texts are fixed Chinese phrases joined with
 * names and prices read from the game's own data. Opening the menu again builds a new scene, so
 * objects are looked up again afterwards.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Ticks.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/LeagueController.h"
#include "progression/Tournament.h"
#include "progression/TournamentController.h"
#include "tests/support/ProfileAccess.h"
#include "tests/ui/MenuFixture.h"
#include "ui/AchivementDialog.h"
#include "ui/CareerMenu.h"
#include "ui/LeagueMenu.h"
#include "ui/TournamentLayer.h"

namespace {

using menu_test::MenuFixture;

// Shortcuts to the player's state. They write to the shared profile and controllers rather than to
// a copy, so most calls belong before OpenMenu(); a change made while a screen is open shows only
// once that screen refreshes.
class MenuScene : public MenuFixture {
protected:
    // A player past the first match and the main menu's hint, with a career record.
    void Returning(const std::string& name = "阿明", int balls = 0) {
        CareerBackend::instance().SetName(name);
        ProfileTestAccess::Edit().shownTutorial = true;
        ProfileTestAccess::Edit().shownMainMenuTutorial = true;
        ProfileTestAccess::Edit().coins = balls;
    }
    static const CareerGroup& Group(int i) { return *CareerGameMode::instance()->group(i); }
    // One star from each opponent is enough to open the next group and to be invited to the
    // league. It overwrites what was there, so a test that wants more stars for one opponent sets
    // them afterwards.
    static void PassGroup(int i) {
        for (const CareerPlayer& p : Group(i).playerDefs) p.stars(1);
    }
    // The career entry holds only an index; the name shown in the menus comes from the player
    // definition behind it.
    static std::string Name(const CareerPlayer& p) {
        return PlayerDeffinition::instance().definitionForIndex(p.playerDef).name;
    }
    static Tournament& Friendly() {
        return *TournamentController::instance().TournamentForType(TournamentController::Friendly);
    }
};

// The one path with no profile prepared: the hand points at the career, the settings come before
// the map, and the welcome leads to the lesson.
TEST_F(MenuScene, AFreshPlayerNamesThemselfAndIsWelcomedIntoTheFirstCareerMatchAsTheTutorial) {
    MainMenuLayer* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TopName(), "MainMenuLayer");
    EXPECT_TRUE(menu->hand->isPointing());
    EXPECT_EQ(menu->hand->target, menu->careerTab);

    Press("CareerTab");
    EXPECT_EQ(TopName(), "PlayerSettingsLayer");  // the profile is made first
    // Leaves the settings without typing a name. The profile must exist all the same, and the
    // welcome then addresses the player as "你".
    Back();
    EXPECT_TRUE(CareerBackend::instance().isInitialized());
    EXPECT_EQ(TopName(), "UIDialog");
    const CareerPlayer& first = Group(0).playerDefs.front();
    EXPECT_EQ(DialogHeader(), "欢迎，你");
    EXPECT_EQ(DialogText(), "嗨，你！现在是训练时间！你的训练伙伴是" + Name(first) + "。祝你好运！");
    EXPECT_EQ(UIDialog::instance()->okLabel->text(), "开始！");
    Press("Ok");
    // Goes to the dialog directly, as a second tap in the same moment would. Had it started
    // another match, Loaded() would return null.
    UIDialog::instance()->OnOk();  // a double tap starts one match
    std::shared_ptr<MatchParameters> p = Loaded();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameMode, GameMode::Tutorial);
    // The lesson replaces the mode, but the match still remembers that it was started from the
    // career.
    EXPECT_EQ(p->originalGameMode, GameMode::GameModeCareer);
    ASSERT_NE(p->opponent, nullptr);
    EXPECT_EQ(p->opponent->id(), first.id());
    EXPECT_EQ(p->player2Name, Name(first));
}

// Tries both sides of the price: one ball short is refused and leaves the balance alone, the exact
// price starts the match and leaves 0.
TEST_F(MenuScene, TheCareerChargesItsEntryPriceOnceOrAsksAboutTheShop) {
    const CareerPlayer& second = Group(0).playerDefs.at(1);
    ASSERT_GT(second.balls, 0);
    struct Case {
        int balls;
        bool starts;
    };
    for (const Case c : {Case{second.balls - 1, false}, Case{second.balls, true}}) {
        SCOPED_TRACE(c.balls);
        // Both cases run in one test, so nothing stored for a match may carry over from one to the
        // next.
        MatchController::SetInitParameters(nullptr);
        Returning("阿明", c.balls);
        OpenMenu();
        Press("CareerTab");
        EXPECT_EQ(TopName(), "CareerMenu");
        Press("Career_" + second.id());
        // The second press stands for a double tap: it may neither load the match twice nor stack
        // a second question.
        Press("Career_" + second.id());
        if (!c.starts) {
            EXPECT_EQ(DialogHeader(), "没有足够的球");
            EXPECT_EQ(DialogText(), "与" + Name(second) + "对战，需要 " + std::to_string(second.balls) +
                                        " 个球！您可以在商店或联赛中获得更多的球。");
            // Loaded() runs its frames with the question still open, so this also shows that the
            // match does not start behind it.
            EXPECT_EQ(Loaded(), nullptr);
            EXPECT_EQ(Profile().Model().coins, c.balls);
            Press("Yes");  // "商店"
            EXPECT_EQ(TopName(), "ShopLayer");
            continue;
        }
        std::shared_ptr<MatchParameters> p = Loaded();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gameMode, GameMode::GameModeCareer);
        EXPECT_EQ(p->opponent->id(), second.id());
        EXPECT_EQ(p->player1Name, "阿明");
        EXPECT_EQ(Profile().Model().coins, 0);
    }
}

// A locked group shows a hint in place of its name, and a press on its opponent neither starts a
// match nor costs anything.
TEST_F(MenuScene, ALockedGroupRefusesUntilTheGroupBeforeIsPassed) {
    // Plenty of balls, so the refusal below can only come from the lock and not from the price.
    Returning("阿明", 1000);
    OpenMenu();
    Press("CareerTab");
    CareerMenu* career = CareerMenu::instance();
    ASSERT_NE(career, nullptr);
    ASSERT_GE(career->cards.size(), 2u);
    EXPECT_EQ(career->cards[0]->header->text(), Group(0).name);
    EXPECT_EQ(career->cards[1]->header->text(), "赢得前面所有对手解锁关卡");
    // A prize belongs to the group before it: the first one opens when group 0 is passed.
    EXPECT_EQ(career->prizes[0]->header->text(), "通过" + Group(0).name + "解锁");
    const CareerPlayer& locked = Group(1).playerDefs.front();
    Press("Career_" + locked.id());
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(Profile().Model().coins, 1000);

    // Stars earned show on the opponent's button as white stars; the next group opens.
    PassGroup(0);
    // After PassGroup(), which would set it back to 1. The different counts show that each button
    // reads its own opponent's stars.
    Group(0).playerDefs.at(0).stars(3);
    // The map is left and entered again so that it reads the new stars. It is the same scene, so
    // `career` still points at the menu on screen.
    Back();
    Press("CareerTab");
    EXPECT_EQ(career->ButtonFor(Group(0).playerDefs.at(0).id())->whiteStars(), 3);
    EXPECT_EQ(career->ButtonFor(Group(0).playerDefs.at(1).id())->whiteStars(), 1);
    EXPECT_EQ(career->cards[1]->header->text(), Group(1).name);
    EXPECT_EQ(career->prizes[0]->header->text(), "已解锁！");
    Press("Career_" + locked.id());
    std::shared_ptr<MatchParameters> p = Loaded();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->opponent->id(), locked.id());
    EXPECT_EQ(Profile().Model().coins, 1000 - locked.balls);
    // The match is only recorded, so its result is written by hand before the menu opens again.
    locked.stars(2);  // as the match's result would
    OpenMenu();       // back from the match: on the map, with the stars
    EXPECT_EQ(TopName(), "CareerMenu");
    // Taken from instance() again, because the reopened scene has its own career menu.
    EXPECT_EQ(CareerMenu::instance()->ButtonFor(locked.id())->whiteStars(), 2);
}

// Walks the league from refusal to invitation, through the wait, into a match and back. The clock
// is held by the test, so the wait ends when the test says so and not with real time.
TEST_F(MenuScene, TheLeagueIsInvitationOnlyThenWaitsBetweenMatchesOnTheClock) {
    Returning();
    OpenMenu();
    Press("LeagueTab");
    EXPECT_EQ(DialogHeader(), "需要邀请");
    EXPECT_EQ(DialogText(), "在职业模式中通过训练并获得 3 颗星，即可受邀参加联赛！");
    Press("Ok");

    PassGroup(0);
    const std::int64_t start = ticks::UtcNow();
    // Stops the clock at the start; otherwise the wait would run down by however long the test
    // takes.
    ticks::OverrideNow(start);
    Press("LeagueTab");
    EXPECT_EQ(DialogHeader(), "欢迎来到联赛");
    Press("Ok");
    LeagueController& league = LeagueController::instance();
    ASSERT_TRUE(league.isLeagueInProgress());
    EXPECT_EQ(Text("Info", "LeagueMenu"),
              league.LeagueName().str() + "，回合 1/" + std::to_string(league.TotalMatchesForLeague()));
    EXPECT_EQ(Text("NextMatch", "LeagueMenu"), "下一场比赛: 阿明 VS " + league.NextOpponent()->name);
    LeagueMenu* table = Object("LeagueMenu")->GetComponent<LeagueMenu>();
    ASSERT_NE(table->humanObject, nullptr);
    EXPECT_EQ(table->humanObject->name->text(), "阿明");

    // A wait of 30 minutes from the stopped clock; the two frames after it let the open table pick
    // it up.
    league.SetActiveTime(0, 30);
    Frames(2);
    EXPECT_EQ(table->button->spriteName(), "btn-red");
    // A starts-with check: rfind from position 0 can match only at the very beginning. What
    // follows the line break, the countdown, is left open.
    EXPECT_EQ(table->buttonLabel->text().rfind("下一场比赛\n", 0), 0u) << table->buttonLabel->text();
    Press("LeaguePlay");
    EXPECT_EQ(Loaded(), nullptr);
    // A press during the wait must not use up the round.
    EXPECT_EQ(league.MatchesPlayed(), 0);
    Back();
    EXPECT_TRUE(Object("LeagueMainButton") != nullptr);  // the tab counts the wait down too
    Press("LeagueTab");

    // One minute past the 30, so the wait is clearly over.
    ticks::OverrideNow(start + 31 * ticks::kPerMinute);
    Frames(2);
    EXPECT_EQ(table->buttonLabel->text(), "开始游戏");
    EXPECT_EQ(table->button->spriteName(), "btn-green");
    // Kept before the press: starting the match moves the league on a round, after which
    // NextOpponent() need not name the same player.
    const std::string opponent = league.NextOpponent()->name;
    Press("LeaguePlay");
    Press("LeaguePlay");
    std::shared_ptr<MatchParameters> p = Loaded();
    // The clock is released before the assertions, because a failing ASSERT leaves the test at
    // once and would keep it stopped.
    ticks::OverrideNow(std::nullopt);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameMode, GameMode::GameModeLeague);
    ASSERT_TRUE(p->leagueOpponent.has_value());
    EXPECT_EQ(p->leagueOpponent->name, opponent);
    EXPECT_EQ(league.MatchesPlayed(), 1);  // the round is counted before the match, once
    OpenMenu();
    EXPECT_EQ(TopName(), "LeagueMenu");
    // The round shown is the matches played plus one: 1 played gives round 2.
    EXPECT_EQ(Text("Info", "LeagueMenu"),
              league.LeagueName().str() + "，回合 2/" + std::to_string(league.TotalMatchesForLeague()));
}

// The end of the season is reported once, by the table's opening, which also starts the next
// season with no matches played. A first place moves the player up a level, a last place does not.
TEST_F(MenuScene, AFinishedSeasonRollsOverWhenTheTableOpens) {
    struct Case {
        int humanWins;
        int level;
        std::string text;
    };
    const Case cases[] = {{7, 1, "恭喜您！您获得了第 1 名！您晋级了：B 联赛！"},
                          {0, 0, "您的名次是第 8 名！获得前 3 名将晋级下一轮联赛！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.humanWins);
        Returning();
        PassGroup(0);
        LeagueController& league = LeagueController::instance();
        league.CreateLeagueWithFlag(3, "阿明", 0);
        // The seven others all get 3 wins, so the human's place is certain: 7 wins come first, 0
        // come eighth and last.
        for (auto& m : league.model.participants) m.wins = m.isHuman ? c.humanWins : 3;
        // Marks every match as played, which ends the season without going through its rounds.
        league.model.machesPlayed = league.TotalMatchesForLeague();
        OpenMenu();
        if (TopName() == "AchivementDialog") Press("AchivementOk");  // the B league, for a promotion
        Press("LeagueTab");
        EXPECT_EQ(DialogHeader(), "联赛结束！");
        EXPECT_EQ(DialogText(), c.text);
        EXPECT_EQ(league.LeagueLevel(), c.level);
        EXPECT_EQ(league.MatchesPlayed(), 0);
        Press("Ok");
        EXPECT_EQ(TopName(), "LeagueMenu");
    }
}

// Follows a player from the free friendly through its three rounds to a gold medal, then to the
// world championship that the gold unlocks but 3 balls can't pay for.
TEST_F(MenuScene, TournamentsOpenByMedalsAndTheBracketMovesOn) {
    Returning("阿明", 3);
    OpenMenu();
    Press("TournamentTab");
    EXPECT_EQ(TopName(), "TournamentSelect");
    auto* world = Object("Tournament1")->GetComponent<TournamentSelectButton>();
    EXPECT_EQ(world->background->spriteName(), "btn-red");
    Press("Tournament1");
    EXPECT_EQ(DialogHeader(), "游玩友谊赛解锁！");
    EXPECT_EQ(DialogText(), "赢取友谊赛金牌，解锁世界锦标赛！");
    Press("Ok");

    Press("Tournament0");
    EXPECT_EQ(TopName(), "TournamentLayer");
    auto* bracket = Object("TournamentLayer")->GetComponent<TournamentLayer>();
    Tournament& friendly = Friendly();
    ASSERT_TRUE(friendly.IsTournamentCreated());
    EXPECT_EQ(bracket->title->text(), "四分之一决赛 VS " + friendly.NextOpponent()->name);
    EXPECT_EQ(bracket->flags[0].name->text(), "阿明");
    EXPECT_FLOAT_EQ(bracket->flags[0].bck->alpha, 1.0f);
    // The opponent's points serve here as the index of their flag in the bracket, so both players
    // of the next match are checked as fully lit.
    EXPECT_FLOAT_EQ(bracket->flags[friendly.NextOpponent()->points].bck->alpha, 1.0f);
    EXPECT_FALSE(bracket->priceContainer->gameObject().activeSelf());  // the friendly is free

    // The human won the final: the bracket says so, lights the path green and offers a new one.
    EXPECT_FALSE(bracket->finalFlags[0].flag->gameObject().activeSelf());  // nobody in the final yet
    // Advancing sets up the round and reporting decides it, so each pair is one round won. Two
    // pairs bring the human from the quarter-final to the final.
    friendly.AdvanceToNextRound();
    friendly.ReportHumanScore(true);
    friendly.AdvanceToNextRound();
    friendly.ReportHumanScore(true);
    // In the final: the rounds won are green, the one being played white, both finalists shown.
    bracket->UpdateLayout();
    // LinkFor(0, round) is the link that the player in slot 0, here the human, takes in that
    // round; rounds 0 and 1 are won, round 2 is being played.
    EXPECT_EQ(bracket->tree[TournamentLayer::LinkFor(0, 0)].horizontal->color, TournamentLayer::kGreen);
    EXPECT_EQ(bracket->tree[TournamentLayer::LinkFor(0, 1)].horizontal->color, TournamentLayer::kGreen);
    EXPECT_EQ(bracket->tree[TournamentLayer::LinkFor(0, 2)].horizontal->color, TournamentLayer::kWhite);
    EXPECT_FLOAT_EQ(bracket->tree[TournamentLayer::LinkFor(0, 2)].horizontal->alpha, 1.0f);
    EXPECT_TRUE(bracket->finalFlags[0].flag->gameObject().activeSelf());
    EXPECT_TRUE(bracket->finalFlags[1].flag->gameObject().activeSelf());
    EXPECT_EQ(bracket->title->text(), "决赛 VS " + friendly.NextOpponent()->name);
    friendly.AdvanceToNextRound();
    friendly.ReportHumanScore(true);
    ASSERT_TRUE(friendly.isTournamentComplete());
    // The tournament was changed directly and not through the screen, so the bracket has to be
    // told to draw itself again.
    bracket->UpdateLayout();
    EXPECT_EQ(bracket->title->text(), "锦标赛结束：" + TournamentController::NameForPosition(0).str());
    EXPECT_EQ(bracket->playButtonLabel->text(), "新锦标赛");
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(bracket->tree[TournamentLayer::LinkFor(0, round)].horizontal->color,
                  TournamentLayer::kGreen);
    // On a finished tournament this button only makes a new one, back at round 0. It takes another
    // press to start a match.
    Press("TournamentPlay");
    EXPECT_EQ(Loaded(), nullptr);
    EXPECT_EQ(friendly.CurrentRound(), 0);
    EXPECT_EQ(bracket->playButtonLabel->text(), "开始游戏");
    Press("TournamentPlay");
    std::shared_ptr<MatchParameters> p = Loaded();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameMode, GameMode::GameModeTournament);
    // The match gets the controller's own tournament and not a copy, so its result reaches the
    // bracket.
    EXPECT_EQ(p->tournament.get(), &friendly);

    // The gold opens the world championship, whose price is more than the balls.
    OpenMenu();
    ASSERT_EQ(TopName(), "AchivementDialog");  // the friendly's gold
    Press("AchivementOk");
    // Sets the balance to less than the 5 balls asked below, whatever the matches and medals
    // before have paid or cost.
    ProfileTestAccess::Edit().coins = 3;
    Press("TournamentTab");
    // The earlier pointer belonged to the scene that OpenMenu() has replaced.
    world = Object("Tournament1")->GetComponent<TournamentSelectButton>();
    EXPECT_EQ(world->background->spriteName(), "btn-green");
    EXPECT_EQ(world->gold->text(), "0");
    EXPECT_EQ(Object("Tournament0")->GetComponent<TournamentSelectButton>()->gold->text(), "1");
    Press("Tournament1");
    bracket = Object("TournamentLayer")->GetComponent<TournamentLayer>();
    EXPECT_TRUE(bracket->priceContainer->gameObject().activeSelf());
    Press("TournamentPlay");
    EXPECT_EQ(DialogHeader(), "没有足够的球！");
    Tournament& wc =
        *TournamentController::instance().TournamentForType(TournamentController::WorldChampionship);
    EXPECT_EQ(DialogText(),
              "与" + wc.NextOpponent()->name + "对战，需要 5 个球！您可以在商店或联赛中获得更多的球。");
    EXPECT_EQ(Loaded(), nullptr);
    // Being asked costs nothing.
    EXPECT_EQ(Profile().Model().coins, 3);
}

TEST_F(MenuScene, ComingBackFromATournamentMatchReopensItsBracket) {
    Returning();
    Friendly().CreateTournament();
    // A shared_ptr that points at the tournament but owns nothing: it shares the ownership of an
    // empty pointer. The controller keeps the tournament, and dropping this pointer must not
    // delete it.
    MainNavigationManager::InitParameters().loadTournament =
        std::shared_ptr<Tournament>(std::shared_ptr<Tournament>{}, &Friendly());
    OpenMenu();
    EXPECT_EQ(TopName(), "TournamentLayer");
    // The screens behind the bracket must be there although nobody walked through them: Back goes
    // to the selection first and only then to the main menu.
    Back();
    EXPECT_EQ(TopName(), "TournamentSelect");
    Back();
    EXPECT_EQ(TopName(), "MainMenuLayer");
}

// Three ways to answer the question: the back key and "No" both return to the menu, and only "Yes"
// asks the program to end.
TEST_F(MenuScene, TheBackKeyAsksBeforeQuittingAndYesEndsTheProgram) {
    Returning();
    MainMenuLayer* menu = OpenMenu();
    Back();
    EXPECT_EQ(DialogHeader(), "退出游戏？");
    EXPECT_EQ(DialogText(), "是否退出游戏？");
    // The dialog is opaque and its backdrop takes a press aimed at a tab behind it.
    auto* canvas = Object("UI")->GetComponent<engine::ui2d::Canvas>();
    // The raycast gives the topmost widget at the tab's centre. Were it the tab, a press beside
    // the dialog's panel would go through to the menu.
    EXPECT_EQ(canvas->Raycast(menu->careerTab->screenCenter())->gameObject().name(), "UIDialog");
    EXPECT_FLOAT_EQ(Object("UIDialog")
                        ->transform()
                        .Find("Panel")
                        ->gameObject()
                        .GetComponent<engine::ui2d::Panel>()
                        ->color.a,
                    1.0f);
    Back();  // the back key on the dialog answers it with "否" and asks nothing more
    EXPECT_EQ(TopName(), "MainMenuLayer");
    EXPECT_FALSE(engine::Application::quitRequested());
    Back();
    Press("No");
    EXPECT_EQ(TopName(), "MainMenuLayer");
    EXPECT_FALSE(engine::Application::quitRequested());
    Back();
    Press("Yes");
    EXPECT_TRUE(engine::Application::quitRequested());
}

// Three stars from the whole first group earn a certificate worth 10 balls, so 20 become 30. The
// award must not come again after a restart.
TEST_F(MenuScene, AchievementsArePaidOnceAndAnnouncedInChinese) {
    Returning("阿明", 20);
    for (const CareerPlayer& p : Group(0).playerDefs) p.stars(3);
    OpenMenu();
    EXPECT_EQ(Profile().Model().coins, 30);
    EXPECT_EQ(TopName(), "AchivementDialog");
    const std::string text = Object("AchivementDialog")->GetComponent<AchivementDialog>()->text->text();
    EXPECT_EQ(text, "训练证书：完成了训练！ +10 球");
    Press("AchivementOk");
    EXPECT_EQ(TopName(), "MainMenuLayer");

    // The 30 balls and the earned certificate have to survive this; a forgotten one would be paid
    // again and make 40.
    Restart();
    ProfileTestAccess::Edit().shownTutorial = true;
    OpenMenu();
    EXPECT_EQ(Profile().Model().coins, 30);
    EXPECT_EQ(TopName(), "MainMenuLayer");
}

// The career's badge shows until a league match can be played, then gives way to the league's, so
// the player is sent to one place at a time.
TEST_F(MenuScene, OneBadgeAtATimeAndTheLeaguesWins) {
    Returning("阿明", 1000);
    ProfileTestAccess::Edit().score = 1234;
    MainMenuLayer* menu = OpenMenu();
    EXPECT_EQ(menu->expLabel->text(), "1234 经验");
    EXPECT_EQ(menu->nameLabel->text(), "阿明");
    EXPECT_TRUE(menu->exclamationCareer->gameObject().activeSelf());
    EXPECT_FALSE(menu->exclamationLeague->gameObject().activeSelf());
    PassGroup(0);
    LeagueController::instance().CreateLeagueWithFlag(0, "阿明", 0);
    // The badges are updated by the running menu, so the open screen needs a frame to notice the
    // new league.
    Frames(1);
    EXPECT_TRUE(menu->exclamationLeague->gameObject().activeSelf());
    EXPECT_FALSE(menu->exclamationCareer->gameObject().activeSelf());
}

// Without a hook the online button only shows a dialog. With one it calls the hook and leaves the
// screen as it was, with no dialog on top.
TEST_F(MenuScene, MultiplayerOffersSplitScreenAndAnOnlineHook) {
    Returning();
    OpenMenu();
    Press("MultiplayerTab");
    Press("Online");
    EXPECT_EQ(DialogHeader(), "在线对战");
    Press("Ok");
    int lobbies = 0;
    MenuServices::instance().openOnlineLobby = [&lobbies] { ++lobbies; };
    Press("Online");
    EXPECT_EQ(lobbies, 1);
    EXPECT_EQ(TopName(), "MultiplayerSelectLayer");
    Press("SplitScreen");
    std::shared_ptr<MatchParameters> p = Loaded();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameMode, GameMode::SplitScreen);
}

// No Returning() before the first opening, so there is no career record and the rankings refuse.
TEST_F(MenuScene, WithoutAProfileTheRankingsAreLockedAndTheMenuOpensOnAGivenTab) {
    OpenMenu();
    Press("RankingsTab");
    EXPECT_EQ(DialogHeader(), "未排名");
    EXPECT_EQ(DialogText(), "通过职业生涯中的培训，获得排名！");

    Returning();
    // Read by the next opening and then spent, so the second opening lands on the main menu again.
    MainMenuLayer::InitialTab() = "tournament";
    OpenMenu();
    EXPECT_EQ(TopName(), "TournamentSelect");
    OpenMenu();  // used once
    EXPECT_EQ(TopName(), "MainMenuLayer");
}

// The chest comes between the press and the match: the price is charged and the match loaded only
// after its closing callback has run. A shielded player skips it and goes straight to the match.
TEST_F(MenuScene, TheChestGameStandsBeforeAMatchUnlessShielded) {
    Returning("阿明", 100);
    std::function<void()> closeChest;
    MenuServices::instance().showChest = [&closeChest](std::function<void()> onClosed) {
        closeChest = onClosed;
    };
    const CareerPlayer& second = Group(0).playerDefs.at(1);
    // Unshielded first. Each pass puts in a new shield answer and forgets the old callback, so a
    // chest closed in the first pass can't count for the second.
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded);
        MenuServices::instance().shieldAddress = [shielded] { return shielded; };
        closeChest = nullptr;
        OpenMenu();
        if (TopName() == "MainMenuLayer") Press("CareerTab");  // the second time it opens on the map
        Press("Career_" + second.id());
        const int paid = 100 - Profile().Model().coins;
        if (!shielded) {
            EXPECT_EQ(paid, 0);  // nothing is charged while the chest is open
            ASSERT_TRUE(closeChest);
            // Gives the match 20 frames to start while the chest is still open; it must not.
            EXPECT_EQ(Loaded(), nullptr);
            closeChest();
        }
        EXPECT_NE(Loaded(), nullptr);
        // Fills the balance up again, so the next pass also starts from the 100 that `paid` is
        // counted from.
        ProfileTestAccess::Edit().coins = 100;
    }
}

}  // namespace
