// Which of the outside networks' ads each situation shows, and the rewarded video's one reward.
#include <gtest/gtest.h>

#include "ads/AdPacing.h"
#include "ads/AdPlacement.h"
#include "ads/AdSimulator.h"
#include "ads/Ads.h"
#include "core/ConfigBase.h"
#include "core/Ticks.h"
#include "engine/Log.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/InAppPurchase.h"
#include "shop/PlayerInventory.h"
#include "tests/support/ProfileAccess.h"
#include "tests/support/TestWorld.h"

namespace {

// Drives the ad placements as the game's screens would and reads from AdSimulator what was shown.
// Config, clock, pacing, shield and chest game are shared by the whole process, so SetUp replaces
// them and TearDown puts them back. The chest game is a stub that counts its calls, and time is
// the member now, which a test moves by hand. One table checks who may see ads, another when they
// may come; the remaining tests cover the banner, the rewarded video and the closing delay.
class AdRulesTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // A copy of the whole config, because tests write to the shared instance; TearDown and
        // each row of the situation table copy it back.
        saved = *ConfigBase::instance();
        AdSimulator::instance()->Reset();
        PublisherAds::Install();
        // Closes at once, so the action waiting behind the chest game has run by the time the
        // placement call returns.
        ad_placement::ChestGame() = [this](std::function<void()> onClosed) {
            ++chestGames;
            onClosed();
        };
        ad_placement::Clock() = [this] { return now; };
        ad_pacing::Reset();
    }
    void TearDown() override {
        // The clock and the chest game stub capture this, so both must be cleared before the
        // fixture is destroyed.
        ad_placement::Clock() = nullptr;
        ad_pacing::Reset();
        *ConfigBase::instance() = saved;
        PublisherAds::instance().ShieldAddress = false;
        ad_placement::ChestGame() = nullptr;
        AdSimulator::instance()->Reset();
        RewardedVideo::SetInstance(nullptr);
        TestWorld::TearDown();
    }
    // A break after enough matches that every ad has its turn: the situations below ask only
    // which rules withhold an ad, not when it may come.
    void FreshBreak() {
        // Reset forgets what earlier steps showed; the started and ended pairs then supply the
        // matches a chest game needs and leave no match running.
        ad_pacing::Reset();
        for (int i = 0; i < ad_pacing::kMatchesBetweenChestGames; ++i) {
            ad_pacing::Instance().MatchStarted();
            ad_pacing::Instance().MatchEnded();
        }
    }
    ConfigBase saved;
    int chestGames = 0;
    double now = 1000.0;
};

// The first five flags set up the player and the config, the rest are the expected results. The
// table fills them by position, so a new field must be added to each row in the same place.
struct Situation {
    const char* name;
    bool pro, promotionInside, promotionOutside, noAdsOwned, shield;
    // expected
    bool banner, menuInterstitial, chestBeforeMatch, resultChest, resultInterstitial, mopubAsked;
};

}  // namespace

TEST_F(AdRulesTest, EachSituationShowsItsPlacements) {
    const Situation table[] = {
        // name              pro    in     out    noAds  shield  banner menuI  chest  resCh  resI   mopub
        {"plain player", false, false, false, false, false, true, true, true, true, false, true},
        {"pro edition", true, false, false, false, false, false, false, false, false, false, false},
        {"promotion inside", false, true, false, false, false, false, false, false, false, false, false},
        {"promotion outside", false, false, true, false, false, true, true, true, true, false, true},
        {"shield set", false, false, false, false, true, false, false, false, false, true, true},
        // Last: the bought item stays in the data folder for the rest of the table.
        {"no ads bought", false, false, false, true, false, false, false, false, false, false, false},
    };
    for (const auto& s : table) {
        SCOPED_TRACE(s.name);
        // Rows share one data folder, so the restart renews the running state but not what was
        // bought; config and simulator are reset by hand below.
        Restart();
        *ConfigBase::instance() = saved;
        AdSimulator& sim = *AdSimulator::instance();
        sim.Reset();
        chestGames = 0;
        ConfigBase& config = *ConfigBase::instance();
        config.isProVersion = s.pro;
        config.noAdsOnPromotionDay = s.promotionInside || s.promotionOutside;
        // Both promotion rows turn the same flag on and differ by date alone: 2000 to 2999
        // contains today, while the single day in 2001 is long past.
        config.promotionStart = s.promotionInside ? "2000-01-01" : "2001-01-01";
        config.promotionEnd = s.promotionInside ? "2999-01-01" : "2001-01-02";
        ProfileTestAccess::Edit().creationTime = ticks::UtcNow();
        if (s.noAdsOwned) PlayerInventory::instance().buyItem(PlayerInventory::Item::NoAds);
        PublisherAds::instance().ShieldAddress = s.shield;

        ad_placement::MainMenuShown();
        EXPECT_EQ(sim.bannerVisible(), s.banner);
        // Called again before each placement, since an ad shown by the one before would otherwise
        // hold the next back by pacing.
        FreshBreak();
        ad_placement::ModeMenuShown();
        EXPECT_EQ(sim.interstitialsShown(), s.menuInterstitial ? 1 : 0);
        // Clears the menu's interstitial, so the count after the result dialog covers the dialog
        // alone.
        sim.Reset();

        FreshBreak();
        bool started = false;
        // The match must start in every row, with a chest game before it or without; a lost
        // callback would leave the player stuck.
        ad_placement::BeforeMatch([&] { started = true; });
        EXPECT_TRUE(started) << "the match never started";
        EXPECT_EQ(chestGames, s.chestBeforeMatch ? 1 : 0);

        chestGames = 0;
        FreshBreak();
        bool okHidden = false, continued = false;
        // The first callback runs only when a chest game takes over the dialog, the second in
        // every row.
        ad_placement::ResultDialogShown([&] { okHidden = true; }, [&] { continued = true; });
        EXPECT_TRUE(continued) << "the result dialog never went on";
        EXPECT_EQ(chestGames, s.resultChest ? 1 : 0);
        EXPECT_EQ(okHidden, s.resultChest);
        // The stubbed chest game shows no interstitial of its own, so a plain player has 0 here.
        // With the shield set it is the other way round: no chest game, but one interstitial.
        EXPECT_EQ(sim.interstitialsShown(), s.resultInterstitial ? 1 : 0);

        // Capturing starts here, so that log lines from the placements above cannot satisfy the
        // checks.
        engine::LogCapture log;
        Ads::instance().ShowInterstitial();
        // Off its platform the MoPub plug-in is never ready, so a shown interstitial only loads.
        EXPECT_EQ(log.Contains("Load Interstitial"), s.mopubAsked);
        EXPECT_FALSE(log.Contains("Show Interstitial"));
    }
}

// The cap over a newcomer's first session with the sample ads on: what each place asked for at
// each moment gets. Times are real seconds since the game started.
TEST_F(AdRulesTest, InterstitialsAndChestGamesWaitTheirTurn) {
    enum Step { MenuShown, Paused, Play, MatchStarts, OnlineStarts, Result, BackToMenus };
    struct Row {
        double at;
        Step step;
        bool interstitial;  // an interstitial showed at this step
        bool chest;         // the chest game showed at this step
        const char* why;
    };
    // One continuous session: pacing carries over from row to row, so rows must stay in time order
    // and a new one can change those after it. Interstitials need three minutes between them: 205
    // to 405 is 200 s and passes, 405 to 505 is 100 s and does not. The chest game at 700 meets
    // both rules, with four matches played and 295 s since the last interstitial. At 960 just one
    // match has followed it.
    const Row rows[] = {
        {5, MenuShown, false, false, "nothing before the first match"},
        {12, MenuShown, false, false, "the settings over the career: still no match played"},
        {20, Play, false, false, "no chest game before the first match"},
        {20, MatchStarts, false, false, ""},
        {60, Paused, false, false, "never on pause"},
        {200, Result, false, false, "one match is not several"},
        {202, BackToMenus, false, false, ""},
        {205, MenuShown, true, false, "the first break after a match"},
        {210, MenuShown, false, false, "one per break"},
        {215, Play, false, false, ""},
        {215, MatchStarts, false, false, ""},
        {400, Result, false, false, "two matches are not several"},
        {405, MenuShown, true, false, "a new break, three minutes on"},
        {410, Play, false, false, ""},
        {410, MatchStarts, false, false, ""},
        {500, Result, false, false, "a chest game would bring an interstitial 95 s after the last"},
        {505, MenuShown, false, false, "under three minutes"},
        {510, Play, false, false, ""},
        {510, MatchStarts, false, false, ""},
        {700, Result, true, true, "the fourth match: the chest game and its one interstitial"},
        {705, MenuShown, false, false, "the chest game took this break's turn"},
        {710, Play, false, false, ""},
        {710, OnlineStarts, false, false, ""},
        {900, MenuShown, false, false, "an online match is running"},
        {950, BackToMenus, false, false, ""},
        {955, MenuShown, true, false, "after the online match"},
        {960, Play, false, false, "one chest game per three matches"},
    };
    AdSimulator& sim = *AdSimulator::instance();
    // The chest game as the screen plays it: tapped until it closes, then the waiting action.
    ad_placement::ChestGame() = [this](std::function<void()> onClosed) {
        // Replaces the stub from SetUp. The interstitial is asked for before the video, so the
        // video call finds it on the screen and must leave it there.
        ++chestGames;
        ad_placement::ChestGameInterstitial();
        ad_placement::ChestGameVideo();
        onClosed();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.at) + " s: " + row.why);
        now = row.at;
        // The simulator is not reset between rows, so each row compares with the counts taken just
        // before its step.
        const int interstitials = sim.interstitialsShown();
        const int chests = chestGames;
        bool went = false;
        switch (row.step) {
            case MenuShown:
                ad_placement::ModeMenuShown();
                break;
            case Paused:
                ad_placement::PauseMenuOpened();
                break;
            case Play:
                ad_placement::BeforeMatch([&] { went = true; });
                EXPECT_TRUE(went) << "the match never started";
                break;
            case MatchStarts:
            case OnlineStarts:
                // Mode 6 starts the online match and mode 2 the others. The online match runs
                // until MatchLeft, which is why the menu at 900 s shows nothing.
                ad_placement::MatchCreated(row.step == OnlineStarts ? 6 : 2, 1280, 720);
                break;
            case Result:
                // No MatchLeft follows the result at 400 s, yet the menu at 405 s gets its
                // interstitial: the result dialog already ends the match for pacing.
                ad_placement::ResultDialogShown(nullptr, [&] { went = true; });
                EXPECT_TRUE(went) << "the result dialog never went on";
                break;
            case BackToMenus:
                ad_placement::MatchLeft();
                break;
        }
        EXPECT_EQ(sim.interstitialsShown() - interstitials, row.interstitial ? 1 : 0);
        EXPECT_EQ(chestGames - chests, row.chest ? 1 : 0);
        EXPECT_EQ(sim.showing(),
                  row.interstitial ? AdSimulator::Showing::Interstitial : AdSimulator::Showing::None)
            << "the chest game's video came on top of its interstitial";
        // The player closes what showed.
        sim.Tick(10.0f);
        // Close is ignored until an interstitial's delay has passed, hence the tick before it. An
        // ad left open would spoil the next row's check of what is showing.
        sim.Close();
    }
}

TEST_F(AdRulesTest, InGameBannerIsHiddenForTutorialSplitScreenAndSmallScreens) {
    // Modes 5 and 4 hide the banner even at 1280x720; mode 2 hides it at 960x540 but not at
    // 1280x720, so there the size decides.
    struct Case {
        int gameMode, width, height;
        bool hidden;
    } cases[] = {{2, 1280, 720, false}, {5, 1280, 720, true}, {4, 1280, 720, true}, {2, 960, 540, true}};
    for (const auto& c : cases) {
        // Mode and width in one number for the trace: mode 2 at 960 wide reads 20960.
        SCOPED_TRACE(c.gameMode * 10000 + c.width);
        // Turned on again for each case, as the one before may have hidden it. The rule is then
        // asked by itself, and again through the start of a match.
        AdSimulator::instance()->SetBanner(true);
        EXPECT_EQ(Ads::instance().hideAdsInGame(c.gameMode, c.width, c.height), c.hidden);
        ad_placement::MatchCreated(c.gameMode, c.width, c.height);
        EXPECT_EQ(AdSimulator::instance()->bannerVisible(), !c.hidden);
    }
}

TEST_F(AdRulesTest, RewardedVideoPaysTheBallsPackOnceAndNothingWhenClosedEarly) {
    InAppPurchase& shop = InAppPurchase::instance();
    ASSERT_FALSE(shop.products.empty());
    // A copy, so the id and the reward stay the same whatever the purchases do to the product
    // list.
    const InAppObject pack = shop.products.front();
    AdSimulator& sim = *AdSimulator::instance();
    PlayerSettings& profile = PlayerSettings::instance();
    const int before = profile.Model().coins;

    shop.buyProduct(pack.id);
    ASSERT_EQ(sim.showing(), AdSimulator::Showing::RewardedVideo);
    // Half the video, then closed: the coins must not change.
    sim.Tick(sim.videoSeconds * 0.5f);
    sim.Close();
    EXPECT_EQ(profile.Model().coins, before) << "a video closed early paid";

    shop.buyProduct(pack.id);
    sim.Tick(sim.videoSeconds + 0.1f);
    // The tick past the end has already completed the video, so this is a second report of the
    // same one. The coins must rise by getsBalls once, not twice, and the count of completed
    // videos stays 1.
    sim.ReportVideoCompleted();
    sim.Tick(1.0f);
    EXPECT_EQ(profile.Model().coins, before + pack.getsBalls);
    EXPECT_EQ(sim.videosCompleted(), 1);

    // Set on the shared PublisherAds; TearDown clears it for the tests that follow.
    PublisherAds::instance().ShieldAddress = true;
    shop.buyProduct(pack.id);
    EXPECT_EQ(sim.showing(), AdSimulator::Showing::None) << "a video played while shielded";
}

TEST_F(AdRulesTest, InterstitialClosesOnlyAfterItsDelay) {
    AdSimulator& sim = *AdSimulator::instance();
    // Asks the simulator directly, so neither pacing nor the placement rules can withhold the ad.
    sim.ShowInterstitial("test");
    EXPECT_FALSE(sim.canClose());
    // Too early: the call does nothing and the ad stays up.
    sim.Close();
    EXPECT_EQ(sim.showing(), AdSimulator::Showing::Interstitial);
    // Ticks exactly the delay, so the limit itself already counts as long enough.
    sim.Tick(sim.interstitialCloseDelay);
    EXPECT_TRUE(sim.canClose());
    sim.Close();
    EXPECT_EQ(sim.showing(), AdSimulator::Showing::None);
}
