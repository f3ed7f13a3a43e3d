// The screens outside the menus, each built once and checked in every shape of window and in each
// language (the pseudo-locale included): the consent and policy panels, the start screen with its dialog
// about unreadable saves, the desktop's sample ads (banner, interstitial, rewarded video), the chest game,
// the house ads (the menu's panel and the message ad), the game service's leaderboard and achievements, and
// the rate request. Each fits, keeps its buttons apart and speaks only through the table.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdBundle.h"
#include "ads/AdSimulator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Panel.h"
#include "progression/CareerBackend.h"
#include "social/RVSocialGaming.h"
#include "social/RVSocialGamingDesktop.h"
#include "social/RVSupportMenu.h"
#include "tests/support/LayoutProblems.h"
#include "tests/support/TestWorld.h"
#include "ui/AdSimulatorOverlay.h"
#include "ui/CheckTouch.h"
#include "ui/FirstScenes.h"
#include "ui/GameServiceScreens.h"
#include "ui/UIAdPanel.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"

namespace {

// The house ads show only where the network is.
class ConnectedDesktop : public RVSupportMenuDesktop {
public:
    ConnectedDesktop() : RVSupportMenuDesktop("http://127.0.0.1:9/") {}
    bool isNetworkConnected() override { return true; }
};

class ScreensLayout : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(engine::ui2d::Font::Initialize());
        AdSimulator::instance()->Reset();
        RVSupportMenu::SetInstance(std::make_unique<ConnectedDesktop>());
    }
    void TearDown() override {
        RVSupportMenu::SetInstance(nullptr);
        AdSimulator::instance()->Reset();
        RVSocialGaming::SetInstance(nullptr);
        TestWorld::TearDown();
    }
    void Start(glm::ivec2 size) {
        Restart();
        CheckTouch::Instance = nullptr;
        engine::Input::SetScreenSize(size.x, size.y);
        at = std::to_string(size.x) + "x" + std::to_string(size.y) + " ";
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Current().Tick(0.02);
    }
    static engine::GameObject* Find(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // The screen under `root` on its own canvas (the canvas of the object named `canvasObject`).
    void Expect(const std::string& what, const std::string& canvasObject, engine::GameObject* root) {
        engine::GameObject* holder = Find(canvasObject);
        if (!holder || !root) return;
        auto* canvas = holder->GetComponent<engine::ui2d::Canvas>();
        ASSERT_NE(canvas, nullptr) << canvasObject;
        for (const std::string& p : testing_support::ProblemsInEveryLanguage(*canvas, *root))
            ADD_FAILURE() << at << what << ": " << p;
    }
    static void UseSampleBundle() {
        std::ifstream in(COURTHERO_SAMPLE_ADBUNDLE, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string error;
        auto content = ad_bundle::Read(bytes.str(), error);
        ASSERT_TRUE(content) << error;
        AdBundle::instance()->timeToNextPoll = 1e9f;
        AdBundle::instance()->bundle = std::make_shared<const AdBundleContent>(std::move(*content));
    }
    std::string at;
};

// Built at the reference size; the check then resizes the window under each screen.
const glm::ivec2 kSizes[] = {{1280, 720}};

TEST_F(ScreensLayout, TheFirstScenes) {
    for (glm::ivec2 size : kSizes) {
        Start(size);
        first_scenes::BuildConsentScene();
        Frames(2);
        Expect("consent", "UI", Find("YinSi"));
        Find("Ys")->GetComponent<engine::ui2d::Button>()->OnClick();
        Frames(1);
        Expect("privacy policy", "UI", Find("YinSi"));
        Find("Back")->GetComponent<engine::ui2d::Button>()->OnClick();
        Find("Refuse")->GetComponent<engine::ui2d::Button>()->OnClick();
        Frames(1);
        Expect("farewell", "UI", Find("YinSi"));

        // A save folder that cannot be read: the start screen says so in its dialog.
        Start(size);
        std::filesystem::create_directory(engine::Preferences::FilePath());
        first_scenes::BuildStartScene();
        Frames(2);
        Expect("start screen", "UI", Find("StartLayer"));
        ASSERT_NE(UIDialog::instance(), nullptr);
        Expect("unreadable saves", "UI", &UIDialog::instance()->gameObject());
        std::filesystem::remove_all(engine::Preferences::FilePath());

        UIDialog::instance()->ShowRate(nullptr);
        Frames(1);
        Expect("rate request", "UI", &UIDialog::instance()->gameObject());
    }
}

TEST_F(ScreensLayout, TheSampleAdsTheChestGameAndTheHouseAds) {
    AdSimulator& sim = *AdSimulator::instance();
    for (glm::ivec2 size : kSizes) {
        Start(size);
        AdSimulatorOverlay::Ensure();
        sim.SetBanner(true);
        Frames(1);
        Expect("sample banner", AdSimulatorOverlay::kObjectName, Find(AdSimulatorOverlay::kObjectName));
        sim.ShowInterstitial("menu");
        Frames(1);
        Expect("sample interstitial", AdSimulatorOverlay::kObjectName, Find(AdSimulatorOverlay::kObjectName));
        sim.Reset();
        sim.Show([](bool) {});
        Frames(1);
        Expect("sample rewarded video", AdSimulatorOverlay::kObjectName,
               Find(AdSimulatorOverlay::kObjectName));
        sim.Reset();

        CheckTouch::Show([] {});
        Frames(1);
        Expect("chest game", CheckTouch::kObjectName, Find(CheckTouch::kObjectName));

        UseSampleBundle();
        auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
        auto* slot = engine::ui2d::CreateWidget<engine::ui2d::Panel>(canvas, "AdPanel");
        slot->size = {728.0f, 90.0f};
        ASSERT_GT(UIAdPanel::Fill(slot), 0);
        Expect("house-ad panel", "UI", &slot->gameObject());
        engine::GameObject* start = engine::GameObject::Create("Start");
        engine::GameObject::Create("Nav")->AddComponent<NavigationManager>()->startLayer = start;
        Frames(2);
        InterstitialAdLayer* message = InterstitialAdLayer::instance();
        // The bundle's first message, whether or not its showings are used up by now.
        ASSERT_TRUE(message->ShowAd(&AdBundle::instance()->bundle->model.admessageconfig(0)));
        Frames(2);
        Expect("message ad", "InterstitialAdCanvas", &message->gameObject());
    }
}

TEST_F(ScreensLayout, TheGameServicesLeaderboardAndAchievements) {
    for (glm::ivec2 size : kSizes) {
        Start(size);
        auto service = std::make_unique<RVSocialGamingDesktop>();
        RVSocialGamingDesktop* desk = service.get();
        RVSocialGaming::SetInstance(std::move(service));
        CareerBackend::instance().CreateNewCarrer(0, "一二三四五六七八九十甲乙");
        GameServiceScreen::ShowLeaderboard("best");
        Frames(1);
        Expect("leaderboard, signed out", GameServiceScreen::kObjectName,
               Find(GameServiceScreen::kObjectName));
        desk->signIn();
        GameServiceScreen::ShowLeaderboard("best");
        Frames(1);
        Expect("leaderboard, signed in", GameServiceScreen::kObjectName,
               Find(GameServiceScreen::kObjectName));
        GameServiceScreen::ShowAchievements();
        Frames(1);
        Expect("achievements", GameServiceScreen::kObjectName, Find(GameServiceScreen::kObjectName));
    }
}

}  // namespace
