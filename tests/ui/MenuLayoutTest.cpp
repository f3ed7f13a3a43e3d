// Every menu screen and dialog in every shape of window and in each language: no text runs
// outside its label or its label outside the widget that holds it, nothing is cut by the screen's
// edge, no two buttons of a screen overlap, and in the pseudo-locale no label shows words that
// did not pass the table.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/TextTable.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextAudit.h"
#include "progression/CareerBackend.h"
#include "progression/LeagueController.h"
#include "progression/TournamentController.h"
#include "tests/support/LayoutProblems.h"
#include "tests/support/ProfileAccess.h"
#include "tests/ui/MenuFixture.h"
#include "ui/AchivementDialog.h"
#include "ui/CareerMenu.h"
#include "ui/TournamentLayer.h"

namespace {

class MenuLayout : public menu_test::MenuFixture {
protected:
    // Checks one shown screen (or dialog) and everything under it in every shape of window, in
    // each language.
    void CheckScreen(const std::string& name) {
        SCOPED_TRACE(name);
        engine::GameObject* root = Object(name);
        ASSERT_NE(root, nullptr);
        auto* canvas = Object("UI")->GetComponent<engine::ui2d::Canvas>();
        for (const std::string& p :
             testing_support::ProblemsInEveryLanguage(*canvas, *root, [] { Frames(2); }))
            ADD_FAILURE() << p;
        int labels = 0;
        for (engine::ui2d::Widget* w : canvas->widgets())
            if (auto* label = dynamic_cast<engine::ui2d::Label*>(w))
                if (!label->text().empty() && w->transform().IsChildOf(&root->transform())) ++labels;
        EXPECT_GT(labels, 0);
    }
    void Open(engine::GameObject* layer) {
        NavigationManager::instance()->Push(layer, true);
        Frames(3);
    }
};

TEST_F(MenuLayout, EveryScreenFitsEveryWindowWithItsTextsInsideAndItsButtonsApart) {
    // A player with something on every screen: a long name, stars, a season and a bracket.
    CareerBackend::instance().SetName("一二三四五六七八九十十二");
    ProfileTestAccess::Edit().shownTutorial = true;
    ProfileTestAccess::Edit().shownMainMenuTutorial = true;
    ProfileTestAccess::Edit().coins = 123456;
    for (const CareerPlayer& p : CareerGameMode::instance()->group(0)->playerDefs) p.stars(2);
    LeagueController::instance().CreateLeagueWithFlag(5, CareerBackend::instance().Name(), 0);
    LeagueController::instance().SetActiveTime(0, 30);
    Tournament* friendly = TournamentController::instance().TournamentForType(TournamentController::Friendly);
    friendly->CreateTournament();
    friendly->AdvanceToNextRound();
    friendly->ReportHumanScore(true);

    MainMenuLayer* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    CheckScreen("MainMenuLayer");
    const std::pair<const char*, engine::GameObject*> screens[] = {
        {"CareerMenu", menu->career},
        {"LeagueMenu", menu->league},
        {"MultiplayerSelectLayer", menu->multiplayer},
        {"TournamentSelect", menu->tournamentSelect}};
    for (const auto& [name, layer] : screens) {
        Open(layer);
        CheckScreen(name);
    }
    Object("Tournament0")->GetComponent<TournamentSelectButton>()->OnPress();
    Frames(3);
    CheckScreen("TournamentLayer");

    for (const CareerPlayer& p : CareerGameMode::instance()->group(0)->playerDefs) p.stars(3);
    TournamentController::instance().scoreForTournament(TournamentController::Friendly)->gold = 1;
    ASSERT_TRUE(menu->achivementDialog->CheckAchivements());
    Frames(2);
    CheckScreen("AchivementDialog");

    // The dialogs the screens show, with their own texts: too few balls for a career and a
    // tournament opponent, a tournament still locked, the question before quitting.
    Press("AchivementOk");
    Frames(2);
    TournamentController::instance().scoreForTournament(TournamentController::Friendly)->gold = 0;
    ProfileTestAccess::Edit().coins = 0;
    SCOPED_TRACE("too few balls for the career");
    Open(menu->career);
    Press("Career_" + CareerGameMode::instance()->group(0)->playerDefs[1].id());
    Frames(2);
    CheckScreen("UIDialog");
    UIDialog::instance()->OnCancel();
    SCOPED_TRACE("a tournament still locked");
    Open(menu->tournamentSelect);
    Object("Tournament1")->GetComponent<TournamentSelectButton>()->OnPress();
    Frames(2);
    CheckScreen("UIDialog");
    UIDialog::instance()->OnOk();
    TournamentController::instance().scoreForTournament(TournamentController::Friendly)->gold = 1;
    Tournament* world =
        TournamentController::instance().TournamentForType(TournamentController::WorldChampionship);
    world->CreateTournament();
    Object("Tournament1")->GetComponent<TournamentSelectButton>()->OnPress();
    Frames(3);
    SCOPED_TRACE("too few balls for the tournament");
    Press("TournamentPlay");
    Frames(2);
    CheckScreen("UIDialog");
    UIDialog::instance()->OnCancel();
    SCOPED_TRACE("quitting");
    for (int i = 0; i < 20 && TopName() != "MainMenuLayer"; ++i) Back();
    Back();
    CheckScreen("UIDialog");
    UIDialog::instance()->OnCancel();
}

TEST_F(MenuLayout, EveryDialogOfTheMenusFitsEveryWindow) {
    ProfileTestAccess::Edit().shownTutorial = true;
    ProfileTestAccess::Edit().shownMainMenuTutorial = true;
    MainMenuLayer* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    auto check = [this](const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_NE(UIDialog::instance(), nullptr);
        ASSERT_EQ(Top(), &UIDialog::instance()->gameObject()) << "no dialog";
        CheckScreen("UIDialog");
        UIDialog::instance()->CloseIfOnTop();
        Frames(2);
    };
    // Before a career: the rankings want one, the league an invitation.
    menu->OnRankings();
    Frames(1);
    check("not ranked");
    menu->OnLeague();
    Frames(1);
    check("the league's invitation");
    Open(menu->multiplayer);
    Press("Online");
    check("online play to come");
    Back();

    // A long name from here on; the league's first visit welcomes, its last match's end reports.
    CareerBackend::instance().SetName("一二三四五六七八九十十二");
    menu->alwaysEnableLeague = true;
    Open(menu->league);
    check("welcome to the league");
    Back();
    LeagueController& league = LeagueController::instance();
    while (!league.isLeagueOver()) {
        league.AdvanceToNextRound();
        league.ReportGameScore(true, 11, 0);
    }
    Open(menu->league);
    check("the league is over");
    Back();
    // The career's welcome into the first match (its answer would start the match).
    menu->career->GetComponent<CareerMenu>()->showWelcome = true;
    Open(menu->career);
    check("welcome to the career");
    UIDialog::instance()->ShowRate(nullptr);
    Frames(1);
    check("the rate request");
}

}  // namespace
