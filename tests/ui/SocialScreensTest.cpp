// The sign-in gate before the leaderboard and the rate prompt's conditions.
#include <gtest/gtest.h>

#include "core/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "progression/profile/ProfileHooks.h"
#include "social/RVSocialGamingDesktop.h"
#include "social/RVSupportMenu.h"
#include "social/Social.h"
#include "tests/support/TestWorld.h"
#include "ui/SocialScreens.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"

namespace {

// Reports a network that is up whatever connection the test machine has, so the rate prompt's
// network condition can be met on demand.
class OnlineSupport : public RVSupportMenu {
public:
    bool isNetworkConnected() override { return true; }
};

class SocialScreensTest : public testing_support::TestWorld {
protected:
    // The canvas comes before the dialog because the dialog is created on it. The two frames let
    // the new objects run before a test body looks at them.
    void SetUp() override {
        TestWorld::SetUp();
        auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
        engine::GameObject* start = engine::GameObject::Create("Start");
        nav = engine::GameObject::Create("Nav")->AddComponent<NavigationManager>();
        nav->startLayer = start;
        dialog = UIDialog::Create(canvas);
        Frames(2);
    }
    // The instances, the leaderboard callback and the hooks are global and would carry over into
    // the next test. The callback also holds a reference to a local of the test body, so it must
    // not outlive the test.
    void TearDown() override {
        RVSocialGaming::SetInstance(nullptr);
        RVSupportMenu::SetInstance(nullptr);
        RVSocialGamingDesktop::ShowLeaderboardScreen() = nullptr;
        ProfileHooks::Reset();
        TestWorld::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Current().Tick(0.02);
    }
    // What the navigation stack holds may be a separate object of the dialog or, when none is set,
    // the dialog's own object. Tests compare this result with TopLayer().
    engine::GameObject* DialogObject() const {
        return dialog->dialogObject ? dialog->dialogObject : &dialog->gameObject();
    }
    NavigationManager* nav = nullptr;
    UIDialog* dialog = nullptr;
};

}  // namespace

TEST_F(SocialScreensTest, LeaderboardAsksToSignInFirstThenOpensAfterTheSignIn) {
    RVSocialGaming::SetInstance(std::make_unique<RVSocialGamingDesktop>());
    int shown = 0;
    RVSocialGamingDesktop::ShowLeaderboardScreen() = [&](const std::string&) { ++shown; };
    ASSERT_NE(Social::instance(), nullptr);

    SocialAuthentication::ShowLeaderboard();
    Frames(2);
    EXPECT_EQ(nav->TopLayer(), DialogObject()) << "no sign-in dialog";
    EXPECT_EQ(shown, 0);
    // Accepting the dialog has to carry out the request that raised it: the count goes from 0 to 1
    // with no second call to ShowLeaderboard.
    dialog->OnOk();
    Frames(2);
    EXPECT_EQ(shown, 1) << "the leaderboard did not open after signing in";
    EXPECT_NE(nav->TopLayer(), DialogObject()) << "the sign-in dialog stayed";

    // No frame runs between this call and the check, so a signed-in player's request must open the
    // screen inside the call itself.
    SocialAuthentication::ShowLeaderboard();
    EXPECT_EQ(shown, 2) << "signed in, the leaderboard opens at once";
}

TEST_F(SocialScreensTest, RatePromptOnlyWithNetworkAndAfterTwoCareerStages) {
    ConfigBase::instance()->canUseRate = true;
    // With rating allowed and two stages passed, the network is the condition left to refuse the
    // first request.
    ProfileHooks::instance().careerStagesPassed = [] { return 2; };
    RateCaller* caller = engine::GameObject::Create("Rate")->AddComponent<RateCaller>();
    EXPECT_FALSE(caller->ShowRate()) << "asked to rate without a network";

    RVSupportMenu::SetInstance(std::make_unique<OnlineSupport>());
    // The lambda looks the instance up at each call, so it answers from the OnlineSupport set
    // above.
    ProfileHooks::instance().hasNetworkConnection = [] {
        return RVSupportMenu::instance().isNetworkConnected();
    };
    // The layer now on top is listed as one to keep clear, so coming back from a pause must not
    // prompt. Emptying the list below and resuming again does prompt, which shows that the list
    // was what held it back.
    caller->noShowLayers = {nav->TopLayer()};
    caller->OnApplicationPause(false);
    Frames(2);
    EXPECT_NE(nav->TopLayer(), DialogObject()) << "prompted over a screen that must stay clear";
    caller->noShowLayers.clear();
    caller->OnApplicationPause(false);
    Frames(2);
    EXPECT_EQ(nav->TopLayer(), DialogObject());
}
