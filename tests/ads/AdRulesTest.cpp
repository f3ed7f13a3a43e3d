// Which of the outside networks' ads each situation shows, and the rewarded video's one reward.
#include <gtest/gtest.h>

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

class AdRulesTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        saved = *ConfigBase::instance();
        AdSimulator::instance()->Reset();
        PublisherAds::Install();
        ad_placement::ChestGame() = [this](std::function<void()> onClosed) {
            ++chestGames;
            onClosed();
        };
    }
    void TearDown() override {
        *ConfigBase::instance() = saved;
        PublisherAds::instance().ShieldAddress = false;
        ad_placement::ChestGame() = nullptr;
        AdSimulator::instance()->Reset();
        RewardedVideo::SetInstance(nullptr);
        TestWorld::TearDown();
    }
    ConfigBase saved;
    int chestGames = 0;
};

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
        Restart();
        *ConfigBase::instance() = saved;
        AdSimulator& sim = *AdSimulator::instance();
        sim.Reset();
        chestGames = 0;
        ConfigBase& config = *ConfigBase::instance();
        config.isProVersion = s.pro;
        config.noAdsOnPromotionDay = s.promotionInside || s.promotionOutside;
        config.promotionStart = s.promotionInside ? "2000-01-01" : "2001-01-01";
        config.promotionEnd = s.promotionInside ? "2999-01-01" : "2001-01-02";
        ProfileTestAccess::Edit().creationTime = ticks::UtcNow();
        if (s.noAdsOwned) PlayerInventory::instance().buyItem(PlayerInventory::Item::NoAds);
        PublisherAds::instance().ShieldAddress = s.shield;

        ad_placement::MainMenuShown();
        EXPECT_EQ(sim.bannerVisible(), s.banner);
        ad_placement::ModeMenuShown();
        EXPECT_EQ(sim.interstitialsShown(), s.menuInterstitial ? 1 : 0);
        sim.Reset();

        bool started = false;
        ad_placement::BeforeMatch([&] { started = true; });
        EXPECT_TRUE(started) << "the match never started";
        EXPECT_EQ(chestGames, s.chestBeforeMatch ? 1 : 0);

        chestGames = 0;
        bool okHidden = false, continued = false;
        ad_placement::ResultDialogShown([&] { okHidden = true; }, [&] { continued = true; });
        EXPECT_TRUE(continued) << "the result dialog never went on";
        EXPECT_EQ(chestGames, s.resultChest ? 1 : 0);
        EXPECT_EQ(okHidden, s.resultChest);
        EXPECT_EQ(sim.interstitialsShown(), s.resultInterstitial ? 1 : 0);

        engine::LogCapture log;
        Ads::instance().ShowInterstitial();
        // Off its platform the MoPub plug-in is never ready, so a shown interstitial only loads.
        EXPECT_EQ(log.Contains("Load Interstitial"), s.mopubAsked);
        EXPECT_FALSE(log.Contains("Show Interstitial"));
    }
}

TEST_F(AdRulesTest, InGameBannerIsHiddenForTutorialSplitScreenAndSmallScreens) {
    struct Case {
        int gameMode, width, height;
        bool hidden;
    } cases[] = {{2, 1280, 720, false}, {5, 1280, 720, true}, {4, 1280, 720, true}, {2, 960, 540, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameMode * 10000 + c.width);
        AdSimulator::instance()->SetBanner(true);
        EXPECT_EQ(Ads::instance().hideAdsInGame(c.gameMode, c.width, c.height), c.hidden);
        ad_placement::MatchCreated(c.gameMode, c.width, c.height);
        EXPECT_EQ(AdSimulator::instance()->bannerVisible(), !c.hidden);
    }
}

TEST_F(AdRulesTest, RewardedVideoPaysTheBallsPackOnceAndNothingWhenClosedEarly) {
    InAppPurchase& shop = InAppPurchase::instance();
    ASSERT_FALSE(shop.products.empty());
    const InAppObject pack = shop.products.front();
    AdSimulator& sim = *AdSimulator::instance();
    PlayerSettings& profile = PlayerSettings::instance();
    const int before = profile.Model().coins;

    shop.buyProduct(pack.id);
    ASSERT_EQ(sim.showing(), AdSimulator::Showing::RewardedVideo);
    sim.Tick(sim.videoSeconds * 0.5f);
    sim.Close();
    EXPECT_EQ(profile.Model().coins, before) << "a video closed early paid";

    shop.buyProduct(pack.id);
    sim.Tick(sim.videoSeconds + 0.1f);
    sim.ReportVideoCompleted();
    sim.Tick(1.0f);
    EXPECT_EQ(profile.Model().coins, before + pack.getsBalls);
    EXPECT_EQ(sim.videosCompleted(), 1);

    PublisherAds::instance().ShieldAddress = true;
    shop.buyProduct(pack.id);
    EXPECT_EQ(sim.showing(), AdSimulator::Showing::None) << "a video played while shielded";
}

TEST_F(AdRulesTest, InterstitialClosesOnlyAfterItsDelay) {
    AdSimulator& sim = *AdSimulator::instance();
    sim.ShowInterstitial("test");
    EXPECT_FALSE(sim.canClose());
    sim.Close();
    EXPECT_EQ(sim.showing(), AdSimulator::Showing::Interstitial);
    sim.Tick(sim.interstitialCloseDelay);
    EXPECT_TRUE(sim.canClose());
    sim.Close();
    EXPECT_EQ(sim.showing(), AdSimulator::Showing::None);
}
