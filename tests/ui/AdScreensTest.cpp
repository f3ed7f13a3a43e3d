// The ad screens: the chest game's two asks, the house-ad panel and message ad, the banner anchor.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ads/AdBundle.h"
#include "ads/AdPacing.h"
#include "ads/AdSimulator.h"
#include "ads/Ads.h"
#include "ads/InAppAdLog.h"
#include "ads/analytics/AnalyticsSink.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Shell.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "social/RVSupportMenu.h"
#include "tests/support/TestWorld.h"
#include "ui/CheckTouch.h"
#include "ui/TopAdsAnchor.h"
#include "ui/UIAdPanel.h"
#include "ui/widgets/NavigationManager.h"

namespace {

// Always reports a connection, so the ad screens behave the same whether or not the machine
// running the tests is online.
class ConnectedDesktop : public RVSupportMenuDesktop {
public:
    ConnectedDesktop() : RVSupportMenuDesktop("http://127.0.0.1:9/") {}
    bool isNetworkConnected() override { return true; }
};

// The ad simulator, the shield flag, the URL handler and the support menu are shared by the whole
// program and outlive a test, so they are set on the way in and put back on the way out.
class AdScreensTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AdSimulator::instance()->Reset();
        PublisherAds::instance().ShieldAddress = false;
        // Records each address and answers true, as if it had been opened, so no browser starts.
        // The handler holds a pointer to this fixture and must be removed before the fixture is
        // gone, which TearDown does.
        engine::Shell::SetUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        RVSupportMenu::SetInstance(std::make_unique<ConnectedDesktop>());
    }
    void TearDown() override {
        AdSimulator::instance()->Reset();
        PublisherAds::instance().ShieldAddress = false;
        engine::Shell::SetUrlHandler(nullptr);
        RVSupportMenu::SetInstance(nullptr);
        TestWorld::TearDown();
    }
    // Steps the world n times by dt seconds: 60 frames at the default 0.02 are 1.2 seconds.
    static void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine::World::Current().Tick(dt);
    }
    // An ASSERT in here leaves only this helper, not the test that called it, so a failed read
    // shows up as this failure followed by those of the caller.
    static void UseSampleBundle() {
        std::ifstream in(COURTHERO_SAMPLE_ADBUNDLE, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        auto content = ad_bundle::Read(bytes.str(), error);
        ASSERT_TRUE(content) << error;
        // Puts the next poll about a billion seconds away, so that no frame of a test comes near
        // it and the sample bundle stays in place.
        AdBundle::instance()->timeToNextPoll = 1e9f;
        AdBundle::instance()->bundle = std::make_shared<const AdBundleContent>(std::move(*content));
    }
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(AdScreensTest, ChestGameAsksForItsAdOnceAndThenRunsTheWaitingActionOnce) {
    AdSimulator& sim = *AdSimulator::instance();
    // A break after a few matches, so the chest game's interstitial has its turn.
    ad_pacing::Reset();
    // Plays exactly as many matches as the pacing wants between two chest games, counted from the
    // reset just above.
    for (int i = 0; i < ad_pacing::kMatchesBetweenChestGames; ++i) {
        ad_pacing::Instance().MatchStarted();
        ad_pacing::Instance().MatchEnded();
    }
    int started = 0;
    CheckTouch::Show([&] { ++started; });
    CheckTouch& chest = *CheckTouch::Instance;
    EXPECT_EQ(chest.root->color.a, 1.0f) << "the screen behind shows through the chest game";
    // Two touches in a row, yet only one interstitial may be counted.
    chest.TouchCheck();
    chest.TouchCheck();
    EXPECT_EQ(sim.interstitialsShown(), 1);
    // The ad is given ten seconds and then closed, so the touches that follow reach the chest game
    // with no ad showing.
    sim.Tick(10.0f);
    sim.Close();
    Frames(10);  // the bar drains below 0.2
    // Asserted because the check after it means something only if the bar really fell below 0.2
    // and the next touches carry it across again.
    ASSERT_LT(chest.slider, 0.2f);
    chest.TouchCheck();
    chest.TouchCheck();
    EXPECT_EQ(sim.interstitialsShown(), 1) << "crossing 0.2 again asked for another interstitial";
    // Stops as soon as the chest is won; the limit of six keeps the loop from running forever if
    // it never is.
    for (int i = 0; i < 6 && !chest.isGet; ++i) chest.TouchCheck();
    EXPECT_EQ(sim.showing(), AdSimulator::Showing::None)
        << "the video came in the same break as the interstitial";
    // Winning does not run the waiting action at once; it comes during the frames below.
    EXPECT_EQ(started, 0);
    Frames(60);  // more than a second
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(chest.isShown());
    // A touch after the chest game has gone, followed by another 1.2 seconds, must not run the
    // action again.
    chest.TouchCheck();
    Frames(60);
    EXPECT_EQ(started, 1);
}

TEST_F(AdScreensTest, ShieldedChestGameAsksForNoAds) {
    PublisherAds::instance().ShieldAddress = true;
    int started = 0;
    CheckTouch::Show([&] { ++started; });
    // Seven touches win the chest here without a frame in between, so the bar has no time to
    // drain.
    for (int i = 0; i < 7; ++i) CheckTouch::Instance->TouchCheck();
    Frames(60);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(AdSimulator::instance()->interstitialsShown(), 0);
    EXPECT_EQ(AdSimulator::instance()->showing(), AdSimulator::Showing::None);
}

TEST_F(AdScreensTest, PanelShowsEveryHouseAdAndCountsAClick) {
    UseSampleBundle();
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    auto* slot = engine::ui2d::CreateWidget<engine::ui2d::Panel>(canvas, "AdPanel");
    slot->size = {728.0f, 90.0f};
    // The slot starts switched off, so finding it active later shows that Fill switched it on.
    slot->gameObject().SetActive(false);
    // The sink writes to the log, and the capture on the next line must exist before Fill for the
    // event to be found in it. The sink is taken away straight after Fill, so it stays out of
    // later tests.
    AnalyticsSink::Set(std::make_shared<LoggingAnalyticsSink>());
    engine::LogCapture log;
    ASSERT_EQ(UIAdPanel::Fill(slot), 4);
    AnalyticsSink::Set(nullptr);
    EXPECT_TRUE(log.Contains("GameStart:Version:Adswinter"))
        << "the panel-shown event did not reach the sink";
    EXPECT_TRUE(slot->gameObject().activeSelf());
    auto items = engine::World::Current().FindObjectsOfType<AdItemButton>();
    // Asserted because front() is called on this list further down.
    ASSERT_EQ(items.size(), 4u);
    for (auto* item : items) EXPECT_TRUE(item->sprite->hasPicture()) << item->model.iconimage();
    items.front()->OnClick();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(InAppAdLog::instance().LogForAd(items.front()->model).timesclicked(), 1);
}

TEST_F(AdScreensTest, MessageAdIsPushedCountedAndPoppedByItsButtons) {
    UseSampleBundle();
    // A start layer is needed so that the message ad has something to be pushed onto and popped
    // back to.
    engine::GameObject* start = engine::GameObject::Create("Start");
    auto* nav = engine::GameObject::Create("Nav")->AddComponent<NavigationManager>();
    nav->startLayer = start;
    Frames(2);
    const auto* ad = AdBundle::instance()->InterstitialAd();
    ASSERT_NE(ad, nullptr);
    InterstitialAdLayer* layer = InterstitialAdLayer::instance();
    ASSERT_TRUE(layer->ShowAd(ad));
    Frames(2);
    EXPECT_EQ(nav->TopLayer(), &layer->gameObject());
    EXPECT_EQ(InAppAdLog::instance().LogForKey(ad->aduid()).timesshown(), 1);
    layer->OnOK();
    Frames(2);
    EXPECT_NE(nav->TopLayer(), &layer->gameObject());
    EXPECT_EQ(opened.size(), 1u);
    // The ad's id is written out here, which ties the check to that entry of the sample bundle as
    // well as to the click.
    EXPECT_EQ(InAppAdLog::instance().LogForKey("badminton-blitz-launch").timesclicked(), 1);
    EXPECT_EQ(AdBundle::instance()->InterstitialAd(), nullptr) << "a clicked message ad came back";
}

TEST_F(AdScreensTest, TopAnchorLeavesRoomForTheBannerOrASliver) {
    engine::Input::SetScreenSize(1280, 720);
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    // Each row gives the two settings and the gap they should leave. With the check off, mode 5
    // still gets the full 60; with it on, mode 2 keeps 60 and mode 5 shrinks to 10.
    struct Case {
        bool checkInGameAds;
        int gameMode;
        float gap;
    } cases[] = {{false, 5, 60.0f}, {true, 2, 60.0f}, {true, 5, 10.0f}};
    for (const auto& c : cases) {
        auto* screen = engine::ui2d::CreateWidget<engine::ui2d::Panel>(canvas, "Screen");
        screen->SetAnchor(engine::ui2d::Anchor::Stretch);
        screen->size = {0.0f, 0.0f};
        // Switched off while the anchor is added, so that its fields are set before it first
        // becomes active.
        screen->gameObject().SetActive(false);
        auto* anchor = screen->gameObject().AddComponent<TopAdsAnchor>();
        anchor->checkInGameAds = c.checkInGameAds;
        anchor->gameMode = c.gameMode;
        screen->gameObject().SetActive(true);
        Frames(1);
        // A stretched panel of size zero fills its parent, so a gap of 60 shows as a height of
        // -60; hence the minus sign.
        EXPECT_FLOAT_EQ(-screen->size.y, c.gap);
        EXPECT_FLOAT_EQ(anchor->usedAdHeight, c.gap * 2.0f) << "a 1280-wide screen doubles the height";
    }
}
