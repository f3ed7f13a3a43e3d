// The menus with the keyboard alone: the focus ring reaches every control of every screen behind
// the main menu's tabs and comes back to the tab after Escape; a newcomer's first career match
// starts, and an item is bought in the shop, with nothing but arrows, Tab, Enter and Escape.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/FocusNavigator.h"
#include "engine/ui2d/Widget.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "shop/PlayerInventory.h"
#include "shop/catalogue/ShopItems.h"
#include "tests/support/ProfileAccess.h"
#include "tests/ui/MenuFixture.h"

namespace {

using engine::ui2d::FocusNavigator;

class KeyboardMenus : public menu_test::MenuFixture {
protected:
    // A key as a person presses it, then time for what it does (a screen's entrance, a spring).
    static void Key(const std::string& key, bool shift = false) {
        engine::Input::FrameState s;
        s.keysDown = s.keysHeld = {key};
        if (shift) s.keysHeld.push_back("left shift");
        s.enter = key == "return";
        s.backKey = key == "escape";
        engine::Input::SetFrame(s);
        engine::World::Current().Tick(1.0 / 60.0);
        Frames(25);
    }
    static std::string Focused() {
        engine::ui2d::Widget* w = FocusNavigator::instance().focused();
        return w ? w->gameObject().name() : "";
    }
    // Moves the ring with `key` until it is on `name`; false when it never gets there.
    static bool MoveTo(const std::string& name, const std::string& key = "tab") {
        for (int i = 0; i < 60 && Focused() != name; ++i) Key(key);
        return Focused() == name;
    }
};

TEST_F(KeyboardMenus, TheRingReachesEveryControlOfEveryScreenAndComesBackToItsTab) {
    ProfileTestAccess::Edit().shownTutorial = true;
    ProfileTestAccess::Edit().shownMainMenuTutorial = true;
    CareerBackend::instance().CreateNewCarrer(0, "阿明");
    // The league open, so its screen (and its welcome) is there to walk.
    for (const CareerPlayer& p : CareerGameMode::instance()->group(0)->playerDefs) p.stars(3);
    ASSERT_NE(OpenMenu(), nullptr);
    // The group's achievement is announced first; Enter takes it (the first key shows the ring).
    for (int i = 0; i < 4 && TopName() != "MainMenuLayer"; ++i) Key("return");
    ASSERT_EQ(TopName(), "MainMenuLayer");
    EXPECT_EQ(Focused(), "CareerTab") << "the focus comes to the menu's first mode";
    for (const char* tab : {"CareerTab", "LeagueTab", "TournamentTab", "MultiplayerTab", "ShopTab",
                            "RankingsTab", "SettingsTab"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(MoveTo(tab, "right"));
        Key("return");
        ASSERT_NE(TopName(), "MainMenuLayer");
        const std::string screen = TopName();
        // Tab walks the whole screen and comes round again: every control it reaches once.
        const std::vector<engine::ui2d::Widget*> reachable = FocusNavigator::instance().Reachable();
        ASSERT_FALSE(reachable.empty()) << screen;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < reachable.size() + 1; ++i) {
            seen.insert(Focused());
            Key("tab");
        }
        for (engine::ui2d::Widget* w : reachable)
            EXPECT_TRUE(seen.count(w->gameObject().name())) << screen << ": " << w->gameObject().name();
        // Every button the screen shows is among them, unless another screen covers it.
        auto* canvas = Object("UI")->GetComponent<engine::ui2d::Canvas>();
        for (engine::ui2d::Widget* w : canvas->widgets()) {
            auto* b = w->gameObject().GetComponent<engine::ui2d::Button>();
            if (!b || !b->TakesNavigation() || !w->transform().IsChildOf(&Top()->transform())) continue;
            const glm::vec4 r = w->screenRect();
            if (canvas->Raycast({r.x + r.z / 2, r.y + r.w / 2}) != w) continue;  // under a badge or dialog
            EXPECT_TRUE(seen.count(w->gameObject().name()))
                << screen << ": never reached " << w->gameObject().name();
        }
        for (int i = 0; i < 4 && TopName() != "MainMenuLayer"; ++i) Key("escape");
        ASSERT_EQ(TopName(), "MainMenuLayer");
        EXPECT_EQ(Focused(), tab) << "the focus comes back to the tab that opened the screen";
    }
}

TEST_F(KeyboardMenus, ANewcomersFirstCareerMatchStartsWithKeysAlone) {
    ASSERT_NE(OpenMenu(), nullptr);
    Key("return");  // shows the ring, on the first mode
    ASSERT_EQ(Focused(), "CareerTab");
    Key("return");
    // A new player names themselves first: the settings over the career map.
    ASSERT_EQ(TopName(), "PlayerSettingsLayer");
    ASSERT_TRUE(MoveTo("Done"));
    Key("return");
    // The career map's welcome: its one button starts the first partner's match.
    ASSERT_TRUE(UIDialog::instance()->gameObject().activeInHierarchy());
    Key("return");
    std::shared_ptr<MatchParameters> p = Loaded();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameMode, GameMode::Tutorial) << "a newcomer's first match is the lesson";
}

TEST_F(KeyboardMenus, AnItemIsBoughtInTheShopWithKeysAlone) {
    ProfileTestAccess::Edit().shownTutorial = true;
    CareerBackend::instance().CreateNewCarrer(0, "阿明");
    const RacketItem& racket = ShopItems::instance().GetRacket(1);
    ProfileTestAccess::Edit().coins = racket.price;
    ASSERT_NE(OpenMenu(), nullptr);
    Key("right");
    ASSERT_TRUE(MoveTo("ShopTab", "right"));
    Key("return");
    ASSERT_EQ(TopName(), "ShopLayer");
    // The rackets' strip: the focus onto it, one row right, the strip brings that racket to the
    // middle and it becomes the one offered.
    ASSERT_TRUE(MoveTo("0"));
    Key("right");
    ASSERT_EQ(Focused(), "1");
    Key("return");  // a press on the offered row acts as its button: the question
    ASSERT_TRUE(UIDialog::instance()->gameObject().activeInHierarchy());
    EXPECT_EQ(DialogHeader(), "确认获取");
    ASSERT_TRUE(MoveTo("Yes", "left"));
    Key("return");
    EXPECT_FALSE(UIDialog::instance()->gameObject().activeInHierarchy());
    EXPECT_TRUE(PlayerInventory::instance().isOwned(racket));
    EXPECT_EQ(Profile().Model().usedRacket, 1);
    EXPECT_EQ(Profile().Model().coins, 0);
}

}  // namespace
