// The shop as a player uses it: tabs centred on what is in use, buying with balls (charged once),
// using what is owned, the too-few-balls dialog and the balls pack behind a watched video.
#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/InAppPurchase.h"
#include "shop/PlayerInventory.h"
#include "shop/RewardedVideo.h"
#include "shop/catalogue/ShopItems.h"
#include "tests/support/ProfileAccess.h"
#include "tests/ui/MenuScreensFixture.h"
#include "ui/MenuServices.h"
#include "ui/PlayerSettingsLayer.h"
#include "ui/ShopLayer.h"
#include "ui/UITabController.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"

namespace {

using menu_screens_test::MenuScreens;

// The tests act through taps on the shop's own widgets and then read the profile and the
// inventory, so a broken link between button, dialog and purchase shows up as well as a wrong sum.
class Shop : public MenuScreens {
protected:
    void OpenShop() {
        Open(&shop->gameObject());
        Frames(90);  // the strip's spring comes to rest
    }
    // Tabs and their buttons are kept in two lists with matching positions: the tab found at
    // position 2 is opened by button 2. Both lists must keep the same order, or another tab would
    // open than the one returned.
    ShopItemTab* ShowTab(ItemType type) {
        ShopItemTab* tab = shop->TabFor(type);
        const auto at = std::find(shop->itemTabs.begin(), shop->itemTabs.end(), tab) - shop->itemTabs.begin();
        Tap(shop->itemTabButtons.at(static_cast<std::size_t>(at))->GetComponent<engine::ui2d::Widget>());
        // The strip must have come to rest before a caller taps a row or measures where it stands.
        Frames(90);
        return tab;
    }
    // Rows beyond the neighbours are out of view: step along the strip as a player taps across it.
    void TapRow(ShopItemTab* tab, int position) {
        // The walk starts from the active item's index, or from 0 if nothing is active. From item
        // 0 to position 3 it taps rows 1, 2 and 3. If the wanted row is already active it taps
        // nothing, which matters because a tap on the active row acts as the action button.
        int at = tab->activeItem ? tab->activeItem->index : 0;
        while (at != position) {
            at += position > at ? 1 : -1;
            Tap(tab->rows.at(static_cast<std::size_t>(at))->GetComponent<engine::ui2d::Widget>());
            Frames(90);
        }
    }
    // It does not wait for anything to settle, so two calls in a row make a double press.
    void TapAction(ShopItemTab* tab) { Tap(tab->actionButton->GetComponent<engine::ui2d::Widget>()); }
    void TapDialog(bool yes) {
        Tap((yes ? dialog->yesObject : dialog->noObject)->GetComponent<engine::ui2d::Widget>());
    }
    // Only the horizontal centres are compared, with less than 2 units of difference allowed for
    // what is left of the spring's movement.
    static bool RowIsCentred(ShopItemTab* tab, int position) {
        auto* row = tab->rows.at(static_cast<std::size_t>(position))->GetComponent<engine::ui2d::Widget>();
        auto* view = tab->strip->GetComponent<engine::ui2d::Widget>();
        return std::abs(row->screenCenter().x - view->screenCenter().x) < 2.0f;
    }
    // Checks the whole parent chain, so a price on a tab that is itself hidden counts as not
    // shown; open the tab first.
    static bool PriceShown(ShopItemTab* tab, int position) {
        return tab->rows.at(static_cast<std::size_t>(position))->priceRow->gameObject().activeInHierarchy();
    }
};

// A rewarded video whose outcome the test decides.
class ScriptedVideo : public RewardedVideo {
public:
    bool watchToTheEnd = true;
    int shown = 0;
    // The outcome is reported before Show returns, so a test can read the balance straight after
    // the tap, without waiting for frames.
    void Show(std::function<void(bool)> onFinished) override {
        ++shown;
        onFinished(watchToTheEnd);
    }
};

TEST_F(Shop, EachTabOpensCentredOnTheItemInUseWithItsBars) {
    struct Case {
        ItemType type;
        const char* bar1;  // null: bars hidden
        const char* bar2;
    };
    const Case cases[] = {{ItemType::Racket, "力量", "控制"},
                          {ItemType::Shoe, "速度", "耐力"},
                          {ItemType::Court, nullptr, nullptr},
                          {ItemType::Clothes, nullptr, nullptr}};
    MyPlayerModel& profile = ProfileTestAccess::Edit();
    // What is in use is an index in the profile, while ownership is kept in the inventory. Both
    // are set for item 2 of each kind, since one does not stand in for the other here.
    profile.usedRacket = profile.usedShoe = profile.usedCourt = profile.usedLook = 2;
    for (const ShopItem* item : ShopItems::instance().allItems)
        if (item->index == 2) PlayerInventory::instance().buyItem(*item);
    OpenShop();
    for (const Case& c : cases) {
        // Adds the item type to failure messages, which would otherwise look the same for all four
        // tabs.
        SCOPED_TRACE(static_cast<int>(c.type));
        ShopItemTab* tab = ShowTab(c.type);
        ASSERT_TRUE(tab->gameObject().activeInHierarchy());
        EXPECT_TRUE(RowIsCentred(tab, 2));
        ASSERT_NE(tab->activeItem, nullptr);
        EXPECT_EQ(tab->activeItem->index, 2);
        EXPECT_EQ(tab->buttonText(), ShopItemTab::kInUse.str());
        EXPECT_EQ(tab->buttonSprite->spriteName(), "btn-red");
        // A null name in the table means the tab has no bars: rackets and shoes show two, courts
        // and clothes none.
        EXPECT_EQ(tab->bar1.root->gameObject().activeInHierarchy(), c.bar1 != nullptr);
        EXPECT_EQ(tab->bar2.root->gameObject().activeInHierarchy(), c.bar2 != nullptr);
        if (c.bar1) {
            EXPECT_EQ(tab->bar1.label->text(), c.bar1);
            EXPECT_EQ(tab->bar2.label->text(), c.bar2);
            // An empty bar would mean that the item's value never reached it, and a fill above 1
            // that the value was not scaled to the bar.
            EXPECT_GT(tab->bar1.fill->fillAmount, 0.0f);
            EXPECT_LE(tab->bar1.fill->fillAmount, 1.0f);
        }
        // Owned or free: no price shown; the unowned dearer items show theirs.
        EXPECT_FALSE(PriceShown(tab, 0));
        EXPECT_FALSE(PriceShown(tab, 2));
        EXPECT_TRUE(PriceShown(tab, 3));
    }
}

TEST_F(Shop, BuyingChargesOnceEvenOnDoublePressesAndPutsTheRacketIntoUse) {
    const RacketItem& racket = ShopItems::instance().GetRacket(1);
    // A balance equal to the price tests the limit itself: the purchase must be allowed and leave
    // exactly 0.
    ProfileTestAccess::Edit().coins = racket.price;  // exactly enough
    OpenShop();
    ShopItemTab* tab = ShowTab(ItemType::Racket);
    TapRow(tab, 1);
    EXPECT_EQ(tab->activeItem, &racket);
    EXPECT_EQ(tab->buttonText(), ShopItemTab::kGet.str());
    EXPECT_EQ(tab->buttonSprite->spriteName(), "btn-green");
    EXPECT_TRUE(PriceShown(tab, 1));

    TapAction(tab);
    TapAction(tab);  // a double press while the question is up
    // The second press must neither close the question nor put another on top. The latter shows
    // after the answer below: one yes has to bring the shop back as the top layer.
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogHeader(), "确认获取");
    EXPECT_EQ(DialogText(), "获取" + racket.name + "需要 " + std::to_string(racket.price) + " 个球？");
    EXPECT_EQ(dialog->yesLabel->text(), "获取");
    EXPECT_EQ(dialog->noLabel->text(), "稍后");
    // One answer does three things, checked further down: it takes the price, records the
    // ownership and puts the racket into use without a separate press.
    TapDialog(true);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Top(), &shop->gameObject());
    TapAction(tab);  // the same spot again: now the button of the item in use
    EXPECT_FALSE(DialogShown());

    const MyPlayerModel& profile = PlayerSettings::instance().Model();
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(profile.usedRacket, 1);
    EXPECT_TRUE(PlayerInventory::instance().isOwned(racket));
    EXPECT_EQ(tab->buttonText(), ShopItemTab::kInUse.str());
    EXPECT_FALSE(PriceShown(tab, 1));

    RestartWorld();  // what the next match reads comes from the saved profile
    // All three results are read again after the restart, as a purchase held only in memory would
    // pass the checks above and still be lost.
    EXPECT_EQ(PlayerSettings::instance().Model().usedRacket, 1);
    EXPECT_EQ(PlayerSettings::instance().Model().coins, 0);
    EXPECT_TRUE(PlayerInventory::instance().isOwned(ShopItems::instance().GetRacket(1)));
}

TEST_F(Shop, DecliningOrLackingBallsChargesNothing) {
    struct Case {
        const char* name;
        int coins;
        bool answerYes;
        const char* header;
        bool ballsTabAfter;
    };
    // The item's price has to lie above 100 and at most at 100000, so that the first case reaches
    // the purchase question and the other two the dialog about too few balls. If prices change,
    // these amounts may have to follow.
    const Case cases[] = {
        {"later", 100000, false, "确认获取", false},
        {"too few, close", 100, false, "没有足够的球！", false},
        {"too few, buy balls", 100, true, "没有足够的球！", true},
    };
    const LookItem& look = ShopItems::instance().GetLook(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a newly built world and its own balance, so the balls tab left open by
        // one case cannot decide the checks of the next.
        RestartWorld();
        ProfileTestAccess::Edit().coins = c.coins;
        OpenShop();
        ShopItemTab* tab = ShowTab(ItemType::Clothes);
        TapRow(tab, 3);
        TapAction(tab);
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(DialogHeader(), c.header);
        // The wording is compared only where balls are lacking; the purchase question has its text
        // checked in the buying test.
        if (c.coins < look.price) {
            EXPECT_EQ(DialogText(), "没有足够的球去买" + look.name + "！通过玩职业模式或买球赢取此物品？");
            EXPECT_EQ(dialog->yesLabel->text(), "买球");
            EXPECT_EQ(dialog->noLabel->text(), "关闭");
        }
        // Yes means something different in each dialog. Here it is tapped only when balls are
        // lacking, where it leads to the balls tab and buys nothing.
        TapDialog(c.answerYes);
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(Top(), &shop->gameObject());
        // Balance, item in use and ownership must be untouched in all three cases, even the one
        // that goes on to the balls tab.
        EXPECT_EQ(PlayerSettings::instance().Model().coins, c.coins);
        EXPECT_EQ(PlayerSettings::instance().Model().usedLook, 0);
        EXPECT_FALSE(PlayerInventory::instance().isOwned(look));
        // The visible tab and the highlighted tab button are checked separately, since the dialog
        // switches tabs without a tap on that button.
        EXPECT_EQ(shop->ballsTab->gameObject().activeInHierarchy(), c.ballsTabAfter);
        EXPECT_EQ(shop->shopTab->isActive(), c.ballsTabAfter);
    }
}

TEST_F(Shop, AnOwnedItemIsUsedWithoutPayingAndATapOnTheActiveRowActsAsTheButton) {
    const ShoeItem& shoe = ShopItems::instance().GetShoe(2);
    PlayerInventory::instance().buyItem(shoe);
    // The balance is set after the shoe was added to the inventory, so the 7 balls measure only
    // what using it costs. Any charge would show in so small a sum.
    ProfileTestAccess::Edit().coins = 7;
    OpenShop();
    ShopItemTab* tab = ShowTab(ItemType::Shoe);
    TapRow(tab, 2);
    EXPECT_EQ(tab->buttonText(), ShopItemTab::kUse.str());
    EXPECT_EQ(tab->buttonSprite->spriteName(), "btn-yellow");
    // The walk above stopped as soon as row 2 became active, so this is the first tap on it as the
    // active row. It must do what the button offers, here putting the shoe into use without a
    // question.
    Tap(tab->rows.at(2)->GetComponent<engine::ui2d::Widget>());  // the active row again
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(PlayerSettings::instance().Model().usedShoe, 2);
    EXPECT_EQ(PlayerSettings::instance().Model().coins, 7);
    EXPECT_EQ(tab->buttonText(), ShopItemTab::kInUse.str());
}

TEST_F(Shop, SwipingTheStripSelectsTheItemItComesToRestOn) {
    OpenShop();
    ShopItemTab* tab = ShowTab(ItemType::Racket);
    auto* row = tab->rows.at(0)->GetComponent<engine::ui2d::Widget>();
    const glm::vec2 from = row->screenCenter();
    engine::Input::FrameState f;
    // The finger goes down on the centre of row 0, which can itself be tapped, so the test also
    // needs the movement to be taken as a swipe and not as a press on that row.
    f.touches.push_back({0, from, glm::vec2(0.0f), engine::TouchPhase::Began});
    Frames(1, f);
    // Ten moves of 52 to the left add up to 520, which carries the strip from item 0 to item 2.
    // Position and delta are both given and must agree, as a frame carries each separately.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::FrameState move;
        move.touches.push_back(
            {0, from - glm::vec2(52.0f * i, 0.0f), {-52.0f, 0.0f}, engine::TouchPhase::Moved});
        Frames(1, move);
    }
    engine::Input::FrameState up;
    // The finger lifts where the last move left it, with no movement in that frame. The 90 frames
    // that follow let the strip settle before the selection is read.
    up.touches.push_back({0, from - glm::vec2(520.0f, 0.0f), glm::vec2(0.0f), engine::TouchPhase::Ended});
    Frames(1, up);
    Frames(90);
    ASSERT_NE(tab->activeItem, nullptr);
    EXPECT_EQ(tab->activeItem->index, 2);
    EXPECT_TRUE(RowIsCentred(tab, 2));
    EXPECT_EQ(PlayerSettings::instance().Model().usedRacket, 0);  // browsing changes nothing
}

TEST_F(Shop, TheBallsPackIsOnlyEverPaidForByAWatchedVideo) {
    // The size of the pack is taken from the product list, so the test holds when the amount is
    // changed there.
    const int pack = InAppPurchase::instance().products.at(0).getsBalls;
    ProfileTestAccess::Edit().coins = 5;
    ASSERT_TRUE(ShopNavigation::OpenShopTab());  // as the career's too-few-balls dialog does
    Frames(5);
    EXPECT_EQ(Top(), &shop->gameObject());
    ASSERT_TRUE(shop->ballsTab->gameObject().activeInHierarchy());
    // The single button is then taken from the front of the list; a second pack would need its own
    // checks here.
    ASSERT_EQ(shop->ballsTab->buttons.size(), 1u);
    InAppButton* button = shop->ballsTab->buttons.front();
    EXPECT_EQ(button->gameObject().name(), "1");
    EXPECT_EQ(button->countLabel->text(), "+" + std::to_string(pack));
    EXPECT_EQ(button->costLabel->text(), "获取");

    // No video service yet: the pack is shown switched off, with the reason.
    EXPECT_FALSE(button->button->isEnabled());
    EXPECT_EQ(shop->ballsTab->reasonLabel->text(), PurchaseBallsTab::kNoVideo.str());
    // A tap on the disabled button must leave the 5 balls alone.
    Tap(button->GetComponent<engine::ui2d::Widget>());
    EXPECT_EQ(PlayerSettings::instance().Model().coins, 5);

    auto video = std::make_shared<ScriptedVideo>();
    RewardedVideo::SetInstance(video);
    // The service arrives while the tab is already open. Within two frames the button must become
    // usable without the shop being opened again.
    Frames(2);
    EXPECT_TRUE(button->button->isEnabled());
    // The same button is tapped twice with different outcomes: the balance stays at 5 after the
    // video that was broken off and rises to 5 plus the pack after the one watched to its end.
    video->watchToTheEnd = false;
    Tap(button->GetComponent<engine::ui2d::Widget>());
    EXPECT_EQ(PlayerSettings::instance().Model().coins, 5);
    video->watchToTheEnd = true;
    Tap(button->GetComponent<engine::ui2d::Widget>());
    // Both taps have to show a video, so the reward of the second cannot have come without one.
    EXPECT_EQ(video->shown, 2);
    EXPECT_EQ(PlayerSettings::instance().Model().coins, 5 + pack);
}

TEST_F(Shop, ShopAndSettingsAskForAnAdvertWhenShownNotWhenADialogCloses) {
    int asked = 0;
    bool shielded = false;
    MenuServices::instance().requestInterstitial = [&asked] { ++asked; };
    // The flag is captured by reference, so setting it later in the test changes the answer for
    // the next screen that opens.
    MenuServices::instance().shieldAddress = [&shielded] { return shielded; };
    OpenShop();
    EXPECT_EQ(asked, 1);
    ShopItemTab* tab = ShowTab(ItemType::Racket);
    TapRow(tab, 1);
    TapAction(tab);
    TapDialog(false);
    EXPECT_EQ(Top(), &shop->gameObject());
    // Closing the dialog makes the shop the top layer again, but that is not a new showing, so the
    // count stays at 1.
    EXPECT_EQ(asked, 1);
    manager->Pop(false);
    Open(&settings->gameObject());
    EXPECT_EQ(asked, 2);
    manager->Pop(false);
    shielded = true;
    // The count goes 1 for the shop, 2 for the settings and stays at 2 here, because the shield
    // now answers true.
    OpenShop();
    EXPECT_EQ(asked, 2);
}

}  // namespace
