// The rankings screen over the ledger without a server: its status texts, lists handed over as
// the server would, the button that adds the country points, and the time left in the
// competition. The screen's words were English before the game had a table; in English they read
// as they did.
#include <gtest/gtest.h>

#include "core/Ticks.h"
#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "progression/CareerBackend.h"
#include "progression/profile/ProfileHooks.h"
#include "social/OnlineRankings.h"
#include "tests/ui/MenuScreensFixture.h"
#include "ui/LeagueListItem.h"
#include "ui/RankingsLayer.h"
#include "ui/UITabController.h"
#include "ui/widgets/UIDialog.h"

namespace {

using menu_screens_test::MenuScreens;

// Each test starts in English with a career for country 0, which the tests read back as Dragon
// Squad with the Chinese flag. The tests feed the ledger by hand, raise its success event and read
// the labels the screen draws from it.
class RankingsScreen : public MenuScreens {
protected:
    void SetUp() override {
        MenuScreens::SetUp();
        engine::TextTable::SetLanguage(engine::Language::English);
        CareerBackend::instance().CreateNewCarrer(0, "阿明");
    }
    void TearDown() override {
        // Some tests pin the clock; clearing it here keeps a pinned date from reaching the next
        // test.
        ticks::OverrideNow(std::nullopt);
        MenuScreens::TearDown();
    }
    void OpenRankings(bool online) {
        // The hook is set before the screen opens, so the opening already sees this connection
        // state. The flag is captured by value because the hook is called after this function has
        // returned.
        ProfileHooks::instance().hasNetworkConnection = [online] { return online; };
        Open(&rankings->gameObject());
    }
    // What a rankings service would answer with.
    void Answer() {
        Rankings& lists = rankings->rankings->rankings;
        // Four rows give one for the first place, two for the finals colour and one plain. The
        // first entry, flag 7 with 900 points, is drawn as Thunder Wolves under the German flag.
        lists.national = {{7, 900, 0}, {0, 500, 1}, {12, 20, 2}, {3, 10, 3}};
        lists.prevNational = {{22, 1, 0}, {1, 1, 1}, {2, 1, 2}, {4, 1, 3}};
        // Flag -1 stands for a player without a known country, whose row must hide its flag
        // picture. Two entries, against four in the national list, leave rows over when the tab
        // changes.
        lists.byCountry = {{0, "阿明", 40, "a"}, {-1, "Bo", 30, "b"}};
        lists.prevByCountry = {{0, "Chen", 99, "c"}};
        // Raising the event by hand takes the place of a finished request; filling the lists alone
        // would not announce them. The end times are left untouched, so a test can set them before
        // calling this.
        rankings->rankings->onSuccess.Raise(*rankings->rankings);
        Frames(2);
    }
    // A null component counts as not shown, and so does one whose parent is inactive even if it is
    // active itself.
    bool Shown(engine::Component* c) const { return c && c->gameObject().activeInHierarchy(); }
    void TapButton() { Tap(rankings->button->GetComponent<engine::ui2d::Widget>()); }
    void TapTab(UITabButton* tab) { Tap(tab->GetComponent<engine::ui2d::Widget>()); }
};

TEST_F(RankingsScreen, WithoutListsItSaysWhy) {
    struct Case {
        bool online;
        std::string status;
    };
    for (const Case& c :
         {Case{false, RankingsLayer::kOffline.str()}, Case{true, RankingsLayer::kError.str()}}) {
        SCOPED_TRACE(c.status);
        // Each case gets a fresh world, so the offline status cannot linger into the online case.
        RestartWorld();
        OpenRankings(c.online);
        EXPECT_EQ(rankings->status->text(), c.status);
        EXPECT_TRUE(Shown(rankings->status));
        EXPECT_FALSE(Shown(rankings->headerList));
        EXPECT_FALSE(Shown(rankings->listItems.front()));
        EXPECT_FALSE(Shown(rankings->bottomHeader));
        EXPECT_FALSE(Shown(rankings->exclamation));
        EXPECT_EQ(rankings->buttonLabel->text(), "Refresh List");
        EXPECT_EQ(rankings->myRankLabel->text(), "My Rank in Dragon Squad");
        EXPECT_EQ(rankings->buttonFlag->spriteName(), "china-flag");
        TapButton();  // refreshing asks again and still has nothing
        EXPECT_EQ(rankings->status->text(), c.status);
        EXPECT_FALSE(DialogShown());
    }
}

TEST_F(RankingsScreen, ReceivedListsFillBothTabsWithPlaceColours) {
    OpenRankings(true);
    Answer();
    EXPECT_FALSE(Shown(rankings->status));
    ASSERT_TRUE(Shown(rankings->headerList));
    EXPECT_EQ(rankings->headerList->name->text(), "Team");
    // Rows up to index 3 are read below, so a shorter list has to stop the test here.
    ASSERT_GE(rankings->listItems.size(), 4u);
    LeagueListItem* first = rankings->listItems[0];
    EXPECT_EQ(first->place->text(), "1");
    EXPECT_EQ(first->name->text(), "Thunder Wolves");
    EXPECT_EQ(first->pts->text(), "900");
    EXPECT_EQ(first->flag->spriteName(), "germany-flag");
    const auto colour = [](LeagueListItem* row) { return row->background->color; };
    EXPECT_EQ(colour(rankings->listItems[0]), first->firstPlaceColor);
    EXPECT_EQ(colour(rankings->listItems[1]), first->finalsColor);
    EXPECT_EQ(colour(rankings->listItems[2]), first->finalsColor);
    EXPECT_EQ(colour(rankings->listItems[3]), first->normalColor);
    // Four previous countries were handed over, and the header names the first three: flags 22, 1
    // and 2.
    EXPECT_EQ(rankings->topHeader->text(),
              "Previous Rankings: 1. Sea Eagles, 2. Phantom Hunters, 3. Doomstorm");
    EXPECT_EQ(rankings->buttonLabel->text(), "Add your points to Dragon Squad score!");

    TapTab(rankings->myRank);
    EXPECT_TRUE(rankings->myRank->isActive());
    EXPECT_FALSE(rankings->countryRanks->isActive());
    EXPECT_EQ(rankings->headerList->name->text(), "Player");
    EXPECT_EQ(rankings->listItems[1]->name->text(), "Bo");
    EXPECT_FALSE(Shown(rankings->listItems[1]->flag));  // no country known
    // The country tab filled this row with its third entry; the player list ends at index 1, so a
    // row left visible would show stale data.
    EXPECT_FALSE(Shown(rankings->listItems[2]));        // surplus rows hidden
    EXPECT_EQ(rankings->topHeader->text(), "Previous Rankings: 1. Chen");
    EXPECT_EQ(rankings->buttonLabel->text(), "Your Score: 0 Refresh List!");
}

TEST_F(RankingsScreen, TheButtonAddsThePendingCountryPointsOrExplainsHowToEarnThem) {
    OpenRankings(true);
    Answer();
    TapButton();  // none to add
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogHeader(), "How to Earn Team Points");
    EXPECT_EQ(DialogText(), "No team points yet. You earn them in the career, tournaments and the league");
    EXPECT_EQ(dialog->okLabel->text(), "OK");
    Tap(dialog->okObject->GetComponent<engine::ui2d::Widget>());
    EXPECT_EQ(Top(), &rankings->gameObject());

    OnlineRankings& ledger = *rankings->rankings;
    // The points go straight into the ledger, behind the open screen's back; starting from none,
    // this leaves 12 pending.
    ledger.countryPoints(12);
    // Going to the other tab and back has the screen show the country tab anew, now with the 12
    // points in the button text.
    TapTab(rankings->myRank);
    TapTab(rankings->countryRanks);
    EXPECT_EQ(rankings->buttonLabel->text(), "Add your 12 points to Dragon Squad score!");
    EXPECT_TRUE(Shown(rankings->exclamation));
    TapButton();
    // With points pending the press tries to send them, so the explanation seen above must not
    // come up again.
    EXPECT_FALSE(DialogShown());
    // No server here to add them to (tests/services/RankingsTest.cpp has one): they stay.
    EXPECT_EQ(ledger.countryPoints(), 12);
    EXPECT_EQ(ledger.sentCountryPoints, 0);
    // A success that reports 0 sent points must neither announce an addition nor take away the
    // exclamation mark, since 12 are still waiting.
    ledger.onSuccess.Raise(ledger);
    EXPECT_FALSE(Shown(rankings->addedScoreLabel));
    EXPECT_TRUE(Shown(rankings->exclamation));
}

TEST_F(RankingsScreen, TimeRemainingInTheCompetition) {
    struct Case {
        long long ms;
        std::string text;
    };
    // Units that are zero are left out: 7205 seconds is 2 hours, 0 minutes and 5 seconds, hence
    // "2h 5s", and 26 hours becomes "1d 2h". Parts of a second are dropped, not rounded, so 59,999
    // ms still reads "59s".
    const Case cases[] = {{(2 * 3600 + 5) * 1000LL, "2h 5s"},
                          {(3600 + 120 + 3) * 1000LL, "1h 2m 3s"},
                          {(26 * 3600) * 1000LL, "1d 2h"},
                          {59 * 1000LL + 999, "59s"}};
    engine::TextTable::SetLanguage(engine::Language::English);
    for (const Case& c : cases) EXPECT_EQ(RankingsLayer::TimeRemainingText(c.ms).str(), c.text) << c.ms;
    engine::TextTable::SetLanguage(engine::Language::Chinese);
    EXPECT_EQ(RankingsLayer::TimeRemainingText(cases[0].ms).str(), "2 小时 5 秒");
    engine::TextTable::SetLanguage(engine::Language::English);

    // With the clock pinned, the remaining time stays exactly 2h 5s however many frames the test
    // runs.
    const std::int64_t now = ticks::FromCivil(2026, 12, 24, 12, 0, 0);
    ticks::OverrideNow(now);
    // The end times are in Unix milliseconds while the clock counts ticks from its own epoch, so
    // the epoch is subtracted before the division.
    const std::int64_t nowMs = (now - ticks::kUnixEpoch) / ticks::kPerMillisecond;
    OpenRankings(true);
    Rankings& lists = rankings->rankings->rankings;
    lists.nationalEnd = nowMs + (2 * 3600 + 5) * 1000LL;
    // One millisecond past the end is enough to count as done. The two tabs have separate end
    // times, so switching tabs must switch the text.
    lists.playerEnd = nowMs - 1;
    Answer();
    Frames(3);
    EXPECT_TRUE(Shown(rankings->bottomHeader));
    EXPECT_EQ(rankings->bottomHeader->text(), "Time Remaining: 2h 5s");
    TapTab(rankings->myRank);
    EXPECT_EQ(rankings->bottomHeader->text(), "Competition Done");
    // An end time of 0 means none is known, and the line disappears instead of reading as long
    // over. No new answer is raised here; running frames is enough for the screen to notice.
    lists.playerEnd = 0;
    Frames(3);
    EXPECT_FALSE(Shown(rankings->bottomHeader));
}

TEST_F(RankingsScreen, InChineseItSpeaksTheWordsOfTheGamesOtherScreens) {
    // The language is switched before the screen opens, so its texts are in Chinese from the
    // start.
    engine::TextTable::SetLanguage(engine::Language::Chinese);
    OpenRankings(false);
    EXPECT_EQ(rankings->status->text(), "连接网络以加载排名…");
    EXPECT_EQ(rankings->buttonLabel->text(), "刷新列表");
    EXPECT_EQ(rankings->myRankLabel->text(), "我在龙之战队的排名");
    ProfileHooks::instance().hasNetworkConnection = [] { return true; };
    // Added before the answer arrives, so the button text drawn for the new lists already counts
    // the 12 points.
    rankings->rankings->countryPoints(12);
    Answer();
    EXPECT_EQ(rankings->topHeader->text(), "上期排名：1. 碧海雄鹰，2. 幻影猎手，3. 灭世风暴");
    EXPECT_EQ(rankings->buttonLabel->text(), "把你的 12 积分加到龙之战队的战队积分！");
}

}  // namespace

namespace {

// The ledger outlives menu scenes, so at the end of a run it can go before the screen does.
TEST_F(RankingsScreen, ClosingTheGameOnTheScreenAfterTheLedgerIsGoneIsSafe) {
    Restart();
    // Asking for the ledger between the restart and the scene makes it older than the screen; this
    // order is what the test depends on.
    ASSERT_NE(OnlineRankings::instance(), nullptr);
    BuildScene();
    OpenRankings(true);
    ASSERT_EQ(Top(), &rankings->gameObject());
    RestartWorld();  // the ledger, made first, is destroyed first
    // Opening the screen again in the new world shows that it works with a new ledger after the
    // old one went first.
    OpenRankings(false);
    EXPECT_EQ(rankings->status->text(), RankingsLayer::kOffline.str());
}

}  // namespace
