// Every menu screen laid out at two screen sizes and in each language: no text runs outside its
// label or its label outside the widget that holds it, no two buttons of a screen overlap, and
// in the pseudo-locale no label shows words that did not pass the table.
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
#include "tests/support/ProfileAccess.h"
#include "tests/ui/MenuFixture.h"
#include "ui/AchivementDialog.h"
#include "ui/CareerMenu.h"
#include "ui/TournamentLayer.h"

namespace {

using engine::ui2d::Widget;

struct Size {
    int w, h;
};

// Whether a rectangle (x, y, w, h) shows at all inside the clip of its scroll view.
bool Visible(const Widget& w) {
    const glm::vec4 r = w.screenRect();
    const glm::vec4& c = w.layout().clip;
    if (c.z <= 0.0f) return true;
    return r.x < c.x + c.z && r.x + r.z > c.x && r.y < c.y + c.w && r.y + r.w > c.y;
}

bool Inside(const glm::vec4& inner, const glm::vec4& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.z <= outer.x + outer.z + slack && inner.y + inner.w <= outer.y + outer.w + slack;
}

float Overlap(const glm::vec4& a, const glm::vec4& b) {
    const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

void Walk(engine::Transform* t, const std::function<void(engine::GameObject&)>& visit) {
    if (!t->gameObject().activeSelf()) return;
    visit(t->gameObject());
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), visit);
}

class MenuLayout : public menu_test::MenuFixture, public testing::WithParamInterface<Size> {
protected:
    // Checks one shown screen (or dialog) and everything under it, switched to each language.
    void CheckScreen(const std::string& name) {
        SCOPED_TRACE(name);
        auto* canvas = Object("UI")->GetComponent<engine::ui2d::Canvas>();
        for (engine::Language language : {engine::Language::Chinese, engine::Language::English}) {
            SCOPED_TRACE(std::string(engine::TextTable::Code(language)));
            engine::TextTable::SetLanguage(language);
            CheckLayout(name);
        }
        engine::TextTable::SetLanguage(engine::Language::Pseudo);
        canvas->LayoutNow();
        EXPECT_EQ(engine::ui2d::TextsOutsideTable(*canvas), std::vector<std::string>{});
        engine::TextTable::SetLanguage(engine::Language::Chinese);
    }
    void CheckLayout(const std::string& name) {
        engine::GameObject* root = Object(name);
        ASSERT_NE(root, nullptr);
        const Size size = GetParam();
        auto* canvas = Object("UI")->GetComponent<engine::ui2d::Canvas>();
        canvas->Layout({size.w, size.h});
        const float px = canvas->scaleFactor();
        std::vector<const Widget*> buttons;
        int labels = 0;
        Walk(&root->transform(), [&](engine::GameObject& o) {
            auto* label = o.GetComponent<engine::ui2d::Label>();
            if (label && !label->text().empty() && Visible(*label)) {
                ++labels;
                const glm::vec2 text = label->MeasureText();
                EXPECT_LE(text.x, label->rectSize().x + 1.0f) << o.name() << " '" << label->text() << "'";
                EXPECT_LE(text.y, label->rectSize().y + 1.0f) << o.name() << " '" << label->text() << "'";
                const Widget* holder = o.transform().parent()->gameObject().GetComponent<Widget>();
                if (holder) {
                    EXPECT_TRUE(Inside(label->screenRect(), holder->screenRect(), px))
                        << o.name() << " '" << label->text() << "' leaves " << holder->gameObject().name();
                }
                // A scroll view's clip keeps its content on screen however far it is scrolled.
                if (label->layout().clip.z <= 0.0f) {
                    EXPECT_TRUE(Inside(label->screenRect(), {0.0f, 0.0f, float(size.w), float(size.h)}, px))
                        << o.name() << " '" << label->text() << "' leaves the screen";
                }
            }
            auto* button = o.GetComponent<engine::ui2d::Button>();
            auto* widget = o.GetComponent<Widget>();
            if (button && widget && Visible(*widget)) buttons.push_back(widget);
        });
        EXPECT_GT(labels, 0);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_LE(Overlap(buttons[i]->screenRect(), buttons[j]->screenRect()), 0.5f)
                    << buttons[i]->gameObject().name() << " overlaps " << buttons[j]->gameObject().name();
    }
    void Open(engine::GameObject* layer) {
        NavigationManager::instance()->Push(layer, true);
        Frames(3);
    }
};

TEST_P(MenuLayout, EveryScreenKeepsItsTextsInsideAndItsButtonsApart) {
    const Size size = GetParam();
    engine::Input::SetScreenSize(size.w, size.h);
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

TEST_P(MenuLayout, EveryDialogOfTheMenusKeepsItsTextsInside) {
    const Size size = GetParam();
    engine::Input::SetScreenSize(size.w, size.h);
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

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
