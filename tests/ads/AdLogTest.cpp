// Which house ads are shown and how often, as counted in the ad log across restarts.
#include <set>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/ProfileAccess.h"

namespace {

// Checks which ads are offered as games, showings, clicks and restarts add up. The tests build a
// bundle in memory with UseBundle, set the number of games with GamesPlayed, ask the ad service
// for an ad and report what the player did. Counts are read back from InAppAdLog, and Restart
// shows that they come from disk rather than from memory.
class AdLogTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        Network(true);
    }
    // A bundle with one message ad and the given panel ads.
    void UseBundle(int maxNumShows, int playedGamesBeforeShow, int again,
                   std::vector<ProtoModels::AdConfigModel> panel = {}) {
        // Assigned straight to the service, with no download or cache, so a test calls UseBundle
        // again after Restart. The message ad's id is the same in each bundle, which ties it to
        // the counts logged before.
        auto content = std::make_shared<AdBundleContent>();
        content->hasModel = true;
        auto* message = content->model.add_admessageconfig();
        message->set_aduid("msg-1");
        message->set_actionlink("com.example.app");
        message->set_iconimage("icon-msg");
        message->set_maxnumshows(maxNumShows);
        message->set_playedgamesbeforeshow(playedGamesBeforeShow);
        message->set_playedgamesbeforeshowagain(again);
        for (auto& ad : panel) *content->model.add_adconfig() = ad;
        Ads().bundle = content;
    }
    // Arcade games are set to 0 so that n is the whole number of games, whatever the profile held.
    static void GamesPlayed(int n) {
        ProfileTestAccess::Edit().leagueGamesPlayed = n;
        ProfileTestAccess::Edit().arcadeGamesPlayed = 0;
    }
    static ProtoModels::AdConfigModel Panel(const std::string& link, float weight, float minWeight,
                                            int clicksToMin) {
        ProtoModels::AdConfigModel ad;
        ad.set_actionlink(link);
        ad.set_iconimage("icon-" + link);
        ad.set_badgeimage("badge-" + link);
        ad.set_weight(weight);
        ad.set_minweight(minWeight);
        ad.set_clickstominweight(clicksToMin);
        return ad;
    }
};

}  // namespace

TEST_F(AdLogTest, MessageAdWaitsItsGamesAndStopsAfterMaxShowsAcrossRestarts) {
    // At most 2 showings, no games before the first, 3 games before the next. Shown at game 1, the
    // ad is due again at 1 + 3 = 4, so game 3 gives nothing. The showing at game 4 is the second,
    // and even 40 games bring no third.
    UseBundle(2, 0, 3);
    GamesPlayed(1);
    const auto* ad = Ads().InterstitialAd();
    ASSERT_NE(ad, nullptr);
    Ads().ReportShown(*ad);

    Restart();
    UseBundle(2, 0, 3);
    GamesPlayed(3);
    EXPECT_EQ(InAppAdLog::instance().LogForKey("msg-1").timesshown(), 1) << "the showing was not kept";
    EXPECT_EQ(Ads().InterstitialAd(), nullptr) << "shown again before its games were played";
    GamesPlayed(4);
    ad = Ads().InterstitialAd();
    ASSERT_NE(ad, nullptr);
    Ads().ReportShown(*ad);
    GamesPlayed(40);
    EXPECT_EQ(Ads().InterstitialAd(), nullptr) << "shown more than maxNumShows times";
}

TEST_F(AdLogTest, MessageAdIsNeverShownAgainAfterAClickAndNotBeforeItsFirstGames) {
    // The first showing needs 5 games, so 4 give nothing. With 5 showings allowed and no games
    // between them, neither limit can hold the ad back at 50 games; the click alone does.
    UseBundle(5, 5, 0);
    GamesPlayed(4);
    EXPECT_EQ(Ads().InterstitialAd(), nullptr);
    GamesPlayed(5);
    const auto* ad = Ads().InterstitialAd();
    ASSERT_NE(ad, nullptr);
    engine::LogCapture log;
    Ads().ReportAdClick(*ad);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(log.Contains("GameStart:InterstitialAds:icon-msg:Click"));
    Restart();
    UseBundle(5, 5, 0);
    GamesPlayed(50);
    EXPECT_EQ(InAppAdLog::instance().LogForKey("msg-1").timesclicked(), 1);
    EXPECT_EQ(Ads().InterstitialAd(), nullptr);
}

TEST_F(AdLogTest, OfflineClicksOpenTheLinkButAreNotCountedAndNoMessageAdShows) {
    UseBundle(5, 0, 0, {Panel("a", 10, 2, 4)});
    Network(false);
    EXPECT_EQ(Ads().InterstitialAd(), nullptr);
    // Reported while offline: the link still opens, but the log keeps 0 clicks. Panel ads are
    // logged under their action link, the message ad under its aduid.
    Ads().ReportAdClick(Ads().bundle->model.adconfig(0));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(InAppAdLog::instance().LogForKey("a").timesclicked(), 0);
}

TEST_F(AdLogTest, PanelWeightFallsWithClicksAndEveryAdIsListedOnce) {
    UseBundle(1, 0, 0, {Panel("a", 10, 2, 4), Panel("b", 1, 1, 0), Panel("c", 5, 1, 0)});
    const auto& a = Ads().bundle->model.adconfig(0);
    engine::LogCapture log;
    Ads().ReportAdClick(a);
    Ads().ReportAdClick(a);
    EXPECT_TRUE(log.Contains("GameStart:Ads:badge-a:Click"));
    // Four clicks take the weight from 10 down to 2, which is (10 - 2) / 4 = 2 a click, so two
    // clicks leave 10 - 4 = 6.
    EXPECT_FLOAT_EQ(Ads().GetWeight(a), 6.0f);
    // Repeated because one good draw proves little if the choice varies. The set drops duplicates,
    // so three links from three ads means none was listed twice.
    for (int round = 0; round < 20; ++round) {
        auto chosen = Ads().ChooseAdsToDisplay();
        ASSERT_EQ(chosen.size(), 3u);
        std::set<std::string> links;
        for (const auto* ad : chosen) links.insert(ad->actionlink());
        EXPECT_EQ(links.size(), 3u);
    }
}

TEST_F(AdLogTest, UnreadableLogIsReplacedByAnEmptyOne) {
    {
        // Written over the log's own file and closed by the inner block before Restart reads it.
        // Loading must neither fail nor keep part of it: no entries, and a poll stamp of 0.
        std::ofstream out(dataDir() / InAppAdLog::filename, std::ios::binary);
        out << "\xff\xff\xff garbage";
    }
    Restart();
    EXPECT_EQ(InAppAdLog::instance().model.adlog_size(), 0);
    EXPECT_EQ(InAppAdLog::instance().lastSuccessfullPollUnixTimestamp(), 0);
}
