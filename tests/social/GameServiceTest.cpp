// The desktop game service, sharing and the support adapter's links.
#include <filesystem>

#include <gtest/gtest.h>

#include "ads/analytics/AnalyticsSink.h"
#include "core/RVNotificationCenter.h"
#include "engine/Log.h"
#include "engine/Shell.h"
#include "progression/AchivementsController.h"
#include "social/RVFacebook.h"
#include "social/RVSocialGamingDesktop.h"
#include "social/RVSupportMenu.h"
#include "social/Social.h"
#include "tests/progression/ProgressionFixture.h"

namespace fs = std::filesystem;

namespace {

class GameServiceTest : public ProgressionTest {
protected:
    // The base world comes up first, then the service and the two shell handlers. Those capture
    // this fixture, so TearDown() has to take them out before it is destroyed.
    void SetUp() override {
        ProgressionTest::SetUp();
        auto service = std::make_unique<RVSocialGamingDesktop>();
        desktop = service.get();
        RVSocialGaming::SetInstance(std::move(service));
        engine::Shell::SetClipboardHandler([this](const std::string& text) {
            clipboard = text;
            return true;
        });
        engine::Shell::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        RVSocialGaming::SetInstance(nullptr);
        RVFacebook::SetInstance(nullptr);
        RVSupportMenu::SetInstance(nullptr);
        engine::Shell::SetClipboardHandler(nullptr);
        engine::Shell::SetUrlHandler(nullptr);
        ProgressionTest::TearDown();
    }
    // A restart of the program: the service reads its file again.
    void RestartService() {
        // The service object outlives the restart, so what it holds in memory would hide a missing
        // save; Load() makes it answer from its file.
        Restart();
        desktop->Load();
    }
    // One round of the achievements in a fixed order: find the finished ones, report them, then
    // bring the service up to date. Tests run it once signed out and again signed in.
    static void Visit() {
        AchivementsController& a = AchivementsController::instance();
        a.CheckFinished();
        a.ReportAchivements();
        a.SyncAchivementsWithServer();
    }
    // Not owned: RVSocialGaming holds the service, and the pointer is good until TearDown()
    // replaces the instance.
    RVSocialGamingDesktop* desktop = nullptr;
    std::string clipboard;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(GameServiceTest, AchievementFinishedSignedOutIsUnlockedAfterSignInAndKept) {
    Opponent(0, 0).stars(3);
    Opponent(0, 1).stars(3);
    // Three stars from each of the first two opponents finish the achievement. With nobody signed
    // in this round has nowhere to deliver it, and must not count it as delivered.
    Visit();
    EXPECT_TRUE(desktop->unlocked().empty()) << "unlocked while signed out";

    desktop->signIn();
    // No new result came in between, so the unlock can only stem from the achievement finished
    // earlier.
    Visit();
    EXPECT_EQ(desktop->unlocked(), (std::vector<std::string>{"arena_training_certificate"}));

    RestartService();
    EXPECT_TRUE(desktop->isSignedIn());
    EXPECT_TRUE(desktop->isUnlocked("arena_training_certificate"));
}

TEST_F(GameServiceTest, LeaderboardKeepsTheBestScoreAcrossRestarts) {
    desktop->signIn();
    desktop->submitScore("board", 500);
    // The lower score arrives last and must not replace 500, which the reread file confirms; 800
    // then does replace it.
    desktop->submitScore("board", 200);
    RestartService();
    EXPECT_EQ(desktop->bestScore("board"), 500);
    desktop->submitScore("board", 800);
    RestartService();
    EXPECT_EQ(desktop->bestScore("board"), 800);
    desktop->signOut();
    // Higher than the best, so only being signed out can keep it from being taken.
    desktop->submitScore("board", 900);
    EXPECT_EQ(desktop->bestScore("board"), 800) << "a score was taken while signed out";
}

TEST_F(GameServiceTest, SignInFromTheServiceSubmitsTheProfileScoreAndShowsThePendingLeaderboard) {
    Profile().score = 1234;
    // Fetched before the sign-in so that it exists when the service announces its answer, and the
    // pending flag can be set on it.
    Social* social = Social::instance();
    ASSERT_NE(social, nullptr);
    std::string shown;
    // The callback refers to a local string and is therefore removed at the end of the test. An
    // empty id is recorded as other text, since an empty record means that nothing was shown.
    RVSocialGamingDesktop::ShowLeaderboardScreen() = [&](const std::string& id) {
        shown = id.empty() ? "(one)" : id;
    };
    social->showLeaderboardAfterSignIn = true;
    AnalyticsSink::Set(std::make_shared<LoggingAnalyticsSink>());
    engine::LogCapture log;
    desktop->signIn();
    AnalyticsSink::Set(nullptr);
    EXPECT_TRUE(log.Contains("User:Leaderboard:Login:Success")) << "the login event did not reach the sink";
    // The test never submits a score itself: 1234 came from the profile, sent as part of handling
    // the sign-in.
    EXPECT_EQ(desktop->bestScore(Social::leaderboardId()), 1234);
    EXPECT_FALSE(shown.empty()) << "the leaderboard waiting for the sign-in was not shown";
    EXPECT_FALSE(social->showLeaderboardAfterSignIn);
    RVSocialGamingDesktop::ShowLeaderboardScreen() = nullptr;
}

TEST_F(GameServiceTest, ShareWritesOnePictureAndOneTextAndCopiesTheText) {
    auto share = std::make_unique<RVFacebookDesktop>();
    // Taken before ownership moves to RVFacebook, because lastPicture() is asked of the desktop
    // class.
    RVFacebookDesktop* desk = share.get();
    RVFacebook::SetInstance(std::move(share));
    std::string told;
    // Holds a reference to a local string, so it is cleared right after the dialog call.
    RVFacebookDesktop::Notify() = [&](const engine::Text& m) { told = m.str(); };
    RVFacebook::instance().showShareDialog("Court Hero 3D", "我赢了！", "11 : 7", "",
                                           "https://example.com/app");
    RVFacebookDesktop::Notify() = nullptr;

    fs::path shares = dataDir() / "shares";
    int pngs = 0, texts = 0;
    for (const auto& entry : fs::directory_iterator(shares)) {
        // Each comparison adds 0 or 1, which counts the files by their ending.
        pngs += entry.path().extension() == ".png";
        texts += entry.path().extension() == ".txt";
    }
    EXPECT_EQ(pngs, 1);
    EXPECT_EQ(texts, 1);
    // Loading the picture shows that it is a readable PNG and not merely a file with the right
    // ending.
    EXPECT_TRUE(engine::Image::LoadPng(desk->lastPicture()));
    EXPECT_EQ(clipboard, "Court Hero 3D\n我赢了！\n11 : 7\nhttps://example.com/app");
    // The player is told the full path, the only way to find the saved picture.
    EXPECT_NE(told.find(desk->lastPicture().string()), std::string::npos) << told;
}

TEST_F(GameServiceTest, RateAndLikeOpenWebPagesOnlyAndReportSuccess) {
    // Built with a plain http address, yet the pages opened below must all begin with https.
    RVSupportMenu::SetInstance(std::make_unique<RVSupportMenuDesktop>("http://127.0.0.1:9/"));
    std::vector<std::string> messages;
    RVNotificationCenter::instance()->onMessage.Add(this,
                                                    [&](const std::string& m) { messages.push_back(m); });
    RVSupportMenu::instance().showRateApp("desktop");
    RVSupportMenu::instance().showFacebookLike();
    // The id carries an ampersand and quotes, as an ad's link might. The quotes must be escaped
    // before the address reaches the opener.
    RVSupportMenu::instance().OpenStoreUrl("com.example.game&x=\"1\"", "desktop");
    ASSERT_EQ(opened.size(), 3u);
    for (const auto& url : opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_EQ(opened[2].find('"'), std::string::npos) << "an ad's link reached the opener unescaped";
    // Opening a store page broadcasts nothing, so three pages give two messages.
    EXPECT_EQ(messages, (std::vector<std::string>{"Rate.Success", "Like.Success"}));
    // The test's handler accepts everything it gets, so the refusal comes from the shell itself,
    // before the handler is called; the count stays at three.
    EXPECT_FALSE(engine::Shell::OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(opened.size(), 3u);
    // The listener refers to a local vector and has to go before that does.
    RVNotificationCenter::instance()->onMessage.RemoveOwner(this);
}
