// The house-ad service against the game's real server program on a loopback port.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/web/WebRequest.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/ads/AdServer.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/HostileBundles.h"

namespace fs = std::filesystem;

namespace {

// Polls a running ad server over loopback and checks what the client keeps in memory, in its cache
// file and in the ad log. SetUp puts one sample bundle in a temporary folder, starts the server on
// it and points both the ad service and the network check there. The tests then start a poll, pump
// frames with RunUntilIdle until the request is over, and compare the results. Changing the file
// in bundleDir changes what the server offers on the next poll.
class AdBundleServerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        bundleDir = testing_support::MakeTempDir("courthero-adserver");
        fs::copy_file(COURTHERO_SAMPLE_ADBUNDLE, bundleDir / "courthero3d.zip");
        // The bundle was made before any poll of the test, as a real server's would be.
        fs::last_write_time(bundleDir / "courthero3d.zip",
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
        server = std::make_unique<AdServer>(bundleDir);
        std::string error;
        // GTEST_SKIP returns from SetUp, so the body does not run and support stays null, but
        // TearDown still does.
        if (!server->Start(error)) GTEST_SKIP() << error;
        ServerAt(server->Url("/inappads/adbundle.php"));
        support = new RVSupportMenuDesktop(server->Url("/"), 0.0, 2.0);
        // The unique_ptr hands ownership to RVSupportMenu; support is a plain pointer kept for
        // calls and must not be deleted here.
        RVSupportMenu::SetInstance(std::unique_ptr<RVSupportMenu>(support));
        ASSERT_TRUE(support->CheckNow());
    }
    void TearDown() override {
        // The server goes first, so that nothing serves from the folder while it is removed.
        server.reset();
        std::error_code ec;
        // With an error_code a failed removal does not throw, and the base TearDown still runs.
        fs::remove_all(bundleDir, ec);
        AdsFixture::TearDown();
    }
    fs::path bundleDir;
    std::unique_ptr<AdServer> server;
    RVSupportMenuDesktop* support = nullptr;
};

}  // namespace

TEST_F(AdBundleServerTest, FirstPollDownloadsAndCachesThenPollsWaitForTheInterval) {
    AdBundle& ads = Ads();
    ads.TryToRefreshBundle(false, nullptr);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(ads.bundle) << "no bundle after the first poll";
    EXPECT_NE(ads.lastRequestUrl().find("?app=courthero3d&t=0&t=0"), std::string::npos)
        << ads.lastRequestUrl();
    EXPECT_EQ(ads.ChooseAdsToDisplay().size(), 4u);
    ASSERT_NE(ads.InterstitialAd(), nullptr);
    EXPECT_EQ(ads.InterstitialAd()->aduid(), "badminton-blitz-launch");
    EXPECT_EQ(ads.getCampaignName(), "winter");
    EXPECT_EQ(ReadFile(CacheFile()), ReadFile(bundleDir / "courthero3d.zip"));
    EXPECT_GT(InAppAdLog::instance().lastSuccessfullPollUnixTimestamp(), 0);

    // Not forced, and the stamp was just set, so the call returns without starting a request.
    ads.TryToRefreshBundle(false, nullptr);
    EXPECT_FALSE(ads.inRequest);
    EXPECT_EQ(ads.requestsStarted(), 1) << "a second poll within the interval asked the server";
}

TEST_F(AdBundleServerTest, ForcedPollWithTheCachedStampGets406AndKeepsTheBundle) {
    AdBundle& ads = Ads();
    ads.TryToRefreshBundle(false, nullptr);
    ASSERT_TRUE(RunUntilIdle());
    // Holding this pointer keeps the old bundle alive, so a replacement could not get the same
    // address and pass the comparison below.
    auto first = ads.bundle;
    ASSERT_TRUE(first);
    // A stamp of 1 stands in for a long past poll; the last check can then tell that the 406 moved
    // it forward.
    InAppAdLog::instance().setLastSuccessfullPollUnixTimestamp(1);
    engine::LogCapture log;
    ads.TryToRefreshBundle(true, nullptr);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(ads.requestsStarted(), 2);
    EXPECT_TRUE(log.Contains("Error 406")) << "the server sent the bundle again";
    EXPECT_EQ(ads.bundle, first);
    EXPECT_GT(InAppAdLog::instance().lastSuccessfullPollUnixTimestamp(), 1) << "a 406 is a successful poll";
}

TEST_F(AdBundleServerTest, ServerDownLeavesTheCachedBundleInUse) {
    Ads().TryToRefreshBundle(false, nullptr);
    ASSERT_TRUE(RunUntilIdle());
    std::string cached = ReadFile(CacheFile());
    server->Stop();

    // After the restart with the server stopped, the bundle can come from the cache file alone.
    Restart();
    AdBundle& ads = Ads();
    ads.LoadBundleFromCache();
    ASSERT_TRUE(ads.bundle);
    engine::LogCapture log;
    // Goes to the URL directly, so the test does not depend on whether a poll is due.
    ads.LoadFromURL(AdBundle::DefaultServerURL() + "?app=courthero3d", nullptr);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(log.Contains("Error ")) << "no error from a server that is down";
    ASSERT_TRUE(ads.bundle);
    EXPECT_EQ(ads.ChooseAdsToDisplay().size(), 4u);
    EXPECT_EQ(ReadFile(CacheFile()), cached);
    EXPECT_FALSE(support->CheckNow()) << "the network check still answers yes";
}

TEST_F(AdBundleServerTest, HostileBundlesFromTheServerLeaveThePreviousBundleAndCache) {
    AdBundle& ads = Ads();
    ads.TryToRefreshBundle(false, nullptr);
    ASSERT_TRUE(RunUntilIdle());
    auto good = ads.bundle;
    ASSERT_TRUE(good);
    std::string cached = ReadFile(CacheFile());
    // Listed after the good download, so its cache file is in both counts and any extra file comes
    // from a refused bundle.
    auto before = std::vector<fs::path>(fs::directory_iterator(dataDir()), fs::directory_iterator());
    int refused = 0;
    for (const auto& hostile : HostileBundles(ReadAllBytes(COURTHERO_SAMPLE_ADBUNDLE))) {
        SCOPED_TRACE(hostile.name);
        if (hostile.bytes.empty()) continue;
        {
            // The inner block closes the stream before the file time is set; a later flush would
            // overwrite that time, and the server could read half a file.
            std::ofstream out(bundleDir / "courthero3d.zip", std::ios::binary | std::ios::trunc);
            out << hostile.bytes;
        }
        // Newer than the cached copy, so the server sends it.
        fs::last_write_time(bundleDir / "courthero3d.zip",
                            fs::file_time_type::clock::now() + std::chrono::hours(2));
        engine::LogCapture log;
        ads.TryToRefreshBundle(true, nullptr);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_TRUE(log.Contains("Refused the downloaded bundle")) << "no refusal logged";
        EXPECT_EQ(ads.bundle, good);
        EXPECT_EQ(ReadFile(CacheFile()), cached);
        ++refused;
    }
    // Guards against an empty or mostly skipped list, with which the loop would pass without
    // testing anything.
    EXPECT_GT(refused, 8);
    auto after = std::vector<fs::path>(fs::directory_iterator(dataDir()), fs::directory_iterator());
    EXPECT_EQ(after.size(), before.size()) << "a hostile bundle left a file behind";
    // An archive entry that climbs out of the data folder with ".." would land here, where the
    // count above does not look.
    EXPECT_FALSE(fs::exists(dataDir().parent_path() / "escape.txt"));
}

TEST_F(AdBundleServerTest, EndpointServesOnlyPlainBundleNames) {
    struct Case {
        const char* query;
        // An encoded slash (%2F), an empty name or a stamp that is no number is a bad request,
        // 400; a well-formed name without a bundle is 404.
        long status;
    } cases[] = {{"?app=courthero3d&t=0", 200},   {"?app=..%2Fcourthero3d&t=0", 400},
                 {"?app=a%2Fb&t=0", 400},         {"?app=&t=0", 400},
                 {"?app=courthero3d&t=abc", 400}, {"?app=nosuchgame&t=0", 404}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        auto request = engine::WebRequest::Get(server->Url(std::string("/inappads/adbundle.php") + c.query));
        request->Wait();
        EXPECT_EQ(request->status(), c.status);
    }
}
