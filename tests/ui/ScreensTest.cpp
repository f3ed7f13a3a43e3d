/*
 * Runs the consent and start screens in a test world that is moved forward tick by tick. The
 * fixture registers stubs for the three scenes these screens lead to and a counter for quitting,
 * so a test reads what was opened, in which order and how often. Some tests put one component on
 * bare objects and call it directly. Others build the real scenes and press their buttons, either
 * through OnClick or with touches fed to the input. Preferences, the scene registry and the
 * publisher services are shared by the whole process, so what a test stores or registers must come
 * before the screen that reads it is built.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Widget.h"
#include "tests/support/TestWorld.h"
#include "ui/FirstScenes.h"
#include "ui/StartGame.h"
#include "ui/YinSi.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/PublisherServices.h"
#include "ui/widgets/UIDialog.h"

namespace {

// Scene names are appended to one string, so comparing it exactly also catches repeats: a start
// scene loaded twice would read "start;start;" and fail against "start;".
class FirstScenes : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Scenes::ClearRegistry();
        // The stubs build nothing. A test that needs the real start screen after such a load has
        // to call its builder itself.
        engine::Scenes::Register("Consent", [this] { loaded += "consent;"; });
        engine::Scenes::Register("Start", [this] { loaded += "start;"; });
        engine::Scenes::Register("MenuScene", [this] { loaded += "menu;"; });
        // Assigning an empty value drops any callback set earlier, so only the quit counter is in
        // place when a test begins.
        PublisherServices::instance() = {};
        PublisherServices::instance().quitApplication = [this] { ++quits; };
    }
    void TearDown() override {
        // The services and the registry hold lambdas that captured this fixture. They are emptied
        // while it still exists, because a later call would write to a destroyed object.
        PublisherServices::instance() = {};
        engine::Scenes::ClearRegistry();
        TestWorld::TearDown();
    }
    // The consent scene: the screen object with its intro (child 0) and consent panel (child 1).
    YinSi* BuildConsent() {
        engine::GameObject* screen = engine::GameObject::Create("YinSi");
        // The order of the names matters: tests fetch the consent panel with GetChild(1), and
        // swapping the two would make them watch the intro instead.
        for (const char* name : {"Intro", "ConsentPanel"})
            engine::GameObject::Create(name)->transform().SetParent(&screen->transform(), false);
        return screen->AddComponent<YinSi>();
    }
    // Ten additions of 0.1 come to slightly less than 1.0, so Seconds(1.0) runs eleven ticks, or
    // 1.1 s, while Seconds(1.5) runs fifteen. Keep checks on a delay further from its end than one
    // tick.
    void Seconds(double s) {
        for (double t = 0; t < s; t += 0.1) engine::World::Current().Tick(0.1);
    }
    std::string loaded;
    int quits = 0;
};

TEST_F(FirstScenes, AcceptingStoresConsentAndOpensStartScreenAfterTwoSeconds) {
    YinSi* consent = BuildConsent();
    engine::GameObject* panel = &consent->transform().GetChild(1)->gameObject();
    // The question has no time limit within this second: without an answer the panel stays up.
    Seconds(1.0);
    EXPECT_TRUE(panel->activeSelf());  // waiting for an answer
    consent->Accept();
    consent->Accept();  // a second press must not queue a second load
    EXPECT_FALSE(panel->activeSelf());
    // Fifteen ticks bring the clock to 1.5 s after the answer, still short of the two-second wait;
    // the eleven ticks of the next call bring it to 2.6 s, past it.
    Seconds(1.5);
    EXPECT_EQ(loaded, "");
    Seconds(1.0);
    EXPECT_EQ(loaded, "start;");
    // Dropping the values held in memory makes the next read come from what was stored; without
    // this the check would pass even if consent had never been saved.
    engine::Preferences::Unload();  // as read by the next run
    EXPECT_EQ(engine::Preferences::GetInt(YinSi::kPreferenceKey), 1);
}

TEST_F(FirstScenes, StoredConsentSkipsTheQuestion) {
    engine::Preferences::SetInt(YinSi::kPreferenceKey, 1);
    // With a scale of zero, a wait counted in game time would never end. The screen has to load
    // the next scene within 2.2 s all the same and leave the scale at 1 for it.
    engine::Time::SetTimeScale(0.0f);  // a paused clock left over must not hold the screen
    BuildConsent();
    Seconds(2.2);
    EXPECT_EQ(loaded, "start;");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FirstScenes, RefusingSaysGoodbyeThenQuitsAndStoresNothing) {
    YinSi* consent = BuildConsent();
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* question = engine::GameObject::Create("Question");
    // The question and the farewell are siblings under one panel, and only the farewell is handed
    // to the component. Refusing must therefore hide the question through their common parent.
    question->transform().SetParent(&panel->transform(), false);
    consent->farewell = engine::GameObject::Create("Farewell");
    consent->farewell->transform().SetParent(&panel->transform(), false);
    consent->farewell->SetActive(false);
    consent->Refuse();
    consent->Refuse();  // a second press quits once
    EXPECT_TRUE(consent->farewell->activeSelf());
    EXPECT_FALSE(question->activeSelf());
    // The quit is bracketed: none half a second before the farewell's time is up, exactly one
    // about half a second after it, although Refuse was called twice.
    Seconds(YinSi::kFarewellSeconds - 0.5);
    EXPECT_EQ(quits, 0) << "the game closed before the player could read why";
    Seconds(1.0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(loaded, "");
    // The key must be absent, not merely zero, so that a refusal leaves no stored answer behind.
    EXPECT_FALSE(engine::Preferences::HasKey(YinSi::kPreferenceKey));
}

TEST_F(FirstScenes, PolicyButtonSwapsPanels) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* policy = engine::GameObject::Create("Policy");
    policy->SetActive(false);
    auto* button = engine::GameObject::Create("Ys");
    // The component is given only the policy object. The panel it hides is the button's own
    // parent, so this link has to be made before the click.
    button->transform().SetParent(&panel->transform(), false);
    Ys* ys = button->AddComponent<Ys>();
    ys->canvas = policy;
    ys->OnClick();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(policy->activeSelf());
}

TEST_F(FirstScenes, StartButtonBreathesOnRealTimeAndOpensMenus) {
    auto* start = engine::GameObject::Create("Play")->AddComponent<StartGame>();
    engine::Time::SetTimeScale(0.0f);
    // The scale is sampled at 0.5, 1.0 and 1.5 s of real time. It reads about 1.1, then 1.25, then
    // 1.15, so the last sample proves that the growth turns round.
    for (int i = 0; i < 5; ++i) engine::World::Current().Tick(0.1);
    EXPECT_NEAR(start->transform().localScale().x, 1.1f, 0.03f);  // grows while the game clock stands
    for (int i = 0; i < 5; ++i) engine::World::Current().Tick(0.1);
    EXPECT_NEAR(start->transform().localScale().x, 1.25f, 0.03f);
    for (int i = 0; i < 5; ++i) engine::World::Current().Tick(0.1);
    EXPECT_NEAR(start->transform().localScale().x, 1.15f, 0.03f);  // and shrinks back
    engine::Time::SetTimeScale(1.0f);
    start->startGame();
    engine::World::Current().Tick(0.1);
    EXPECT_EQ(loaded, "menu;");
}

// A press where a person would make it: down and up over the widget's centre, then a frame.
void Tap(const char* name) {
    // The widget's centre is read before the first touch, so the scene must have had a frame to
    // lay itself out and a screen size must be set.
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    const glm::vec2 at = object->GetComponent<engine::ui2d::Widget>()->screenCenter();
    for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        engine::Input::FrameState s;
        s.touches.push_back({0, at, {0, 0}, phase});
        engine::Input::SetFrame(s);
        engine::World::Current().Tick(1.0 / 60.0);
    }
    // An empty input frame follows the release, so that the ended touch is not seen again by later
    // ticks.
    engine::Input::SetFrame({});
    engine::World::Current().Tick(1.0 / 60.0);
}

// Saves that cannot be read are never replaced, so nothing is saved this run: the player is
// told over the start screen, and 开始游戏 under the dialog takes no press until it is answered.
TEST_F(FirstScenes, TheStartScreenSaysOnceWhenSavesCannotBeReadAndWaitsForTheAnswer) {
    engine::Input::SetScreenSize(1280, 720);
    // A folder at the path where the preferences file belongs makes reading it fail. It is created
    // before Restart, so the new run meets it on its first read.
    std::filesystem::create_directory(engine::Preferences::FilePath());
    Restart();
    first_scenes::BuildStartScene();
    for (int i = 0; i < 3; ++i) engine::World::Current().Tick(0.1);
    UIDialog* dialog = UIDialog::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->headerLabel->text(), "存档无法读取");
    ASSERT_NE(NavigationManager::instance(), nullptr);
    EXPECT_EQ(NavigationManager::instance()->TopLayer(), dialog->stackObject()) << "over the start screen";
    EXPECT_TRUE(dialog->stackObject()->activeInHierarchy());
    // This touch lands where the start button is, but the dialog lies above it. The full second
    // afterwards gives a wrongly accepted press time to load the menus.
    Tap("Play");
    Seconds(1.0);
    EXPECT_EQ(loaded, "") << "the start button under the dialog took the press";
    Tap("Ok");
    EXPECT_FALSE(dialog->stackObject()->activeInHierarchy());
    Tap("Play");
    Seconds(1.0);
    EXPECT_EQ(loaded, "menu;");
    // Once a run: the start screen loaded again says nothing more.
    engine::Scenes::Register("StartAgain", first_scenes::BuildStartScene);
    // The real start screen is loaded under a name of its own, because "Start" is bound to the
    // fixture's stub. The dialog object exists again, but must not be the top layer.
    ASSERT_TRUE(engine::Scenes::LoadSceneNow("StartAgain"));
    for (int i = 0; i < 3; ++i) engine::World::Current().Tick(0.1);
    ASSERT_NE(UIDialog::instance(), nullptr);
    EXPECT_NE(NavigationManager::instance()->TopLayer(), UIDialog::instance()->stackObject());
}

}  // namespace

namespace {

TEST_F(FirstScenes, BuiltScenesWireTheirButtons) {
    first_scenes::BuildConsentScene();
    engine::World::Current().Tick(0.1);
    // OnClick is called directly, so this test checks the wiring of the built buttons without
    // depending on layout or on what covers them.
    engine::GameObject::Find("Accept")->GetComponent<engine::ui2d::Button>()->OnClick();
    EXPECT_EQ(engine::Preferences::GetInt(YinSi::kPreferenceKey), 1);
    Seconds(2.2);
    EXPECT_EQ(loaded, "start;");

    first_scenes::BuildStartScene();
    engine::World::Current().Tick(0.1);
    ASSERT_NE(engine::GameObject::Find("StartLayer"), nullptr);  // pushed and shown
    engine::GameObject::Find("Play")->GetComponent<engine::ui2d::Button>()->OnClick();
    engine::World::Current().Tick(0.1);
    // The record still holds the first load, so the menus are added behind it.
    EXPECT_EQ(loaded, "start;menu;");
}

}  // namespace

namespace {

TEST_F(FirstScenes, RefusingConsentEndsTheProgramAndThePolicyTellsWhatIsKept) {
    // This also removes the fixture's quit counter, so the request has to show up in the
    // application's own quit flag.
    PublisherServices::instance() = {};  // as the program runs without the publisher's service
    first_scenes::BuildConsentScene();
    engine::World::Current().Tick(0.1);
    engine::GameObject::Find("Ys")->GetComponent<engine::ui2d::Button>()->OnClick();
    engine::GameObject* text = engine::GameObject::Find("PolicyText");
    ASSERT_NE(text, nullptr);
    const std::string policy = text->GetComponent<engine::ui2d::Label>()->text();
    for (const char* needle : {"数据文件夹", "联网对战", "广告"})
        EXPECT_NE(policy.find(needle), std::string::npos) << needle;
    engine::GameObject::Find("Back")->GetComponent<engine::ui2d::Button>()->OnClick();

    engine::GameObject* refuse = engine::GameObject::Find("Refuse");
    ASSERT_NE(refuse, nullptr);
    refuse->GetComponent<engine::ui2d::Button>()->OnClick();
    // The farewell first, then the program ends.
    engine::GameObject* farewell = engine::GameObject::Find("Farewell");
    ASSERT_NE(farewell, nullptr);
    EXPECT_TRUE(farewell->activeInHierarchy());
    EXPECT_EQ(farewell->GetComponent<engine::ui2d::Label>()->text(), YinSi::kFarewell.str());
    EXPECT_FALSE(refuse->activeInHierarchy());
    EXPECT_FALSE(engine::Application::quitRequested());
    // The farewell's seconds are turned into frames at 60 a second, with ten more to spare for the
    // quit to arrive.
    engine::HeadlessRunner::RunFrames(static_cast<long long>(YinSi::kFarewellSeconds * 60.0f) + 10);
    EXPECT_TRUE(engine::Application::quitRequested());
    // The frame loop stops at once: no further frames, no consent stored, no scene loaded.
    const long long before = engine::Time::frameCount();
    engine::HeadlessRunner::RunFrames(300);
    EXPECT_EQ(engine::Time::frameCount(), before);
    EXPECT_EQ(loaded, "");
    EXPECT_FALSE(engine::Preferences::HasKey(YinSi::kPreferenceKey));
    Restart();
    EXPECT_FALSE(engine::Application::quitRequested()) << "a new run starts without the request";
}

}  // namespace

namespace {

// Saves failing for lack of room are told once, in the player's words, over the menus' first
// screen; the log has the details.
TEST_F(FirstScenes, AFullDiskIsToldOnce) {
    engine::Input::SetScreenSize(1280, 720);
    // With zero writes allowed, the very next one fails, so Save returns false. The failure is
    // lifted before the screen is built, which means the dialog reports a save that failed
    // earlier.
    engine::Files::FailWritesAfter(0);
    engine::Preferences::SetString("player.bytes", "x");
    EXPECT_FALSE(engine::Preferences::Save());
    engine::Files::ClearWriteFailure();
    first_scenes::BuildStartScene();
    for (int i = 0; i < 3; ++i) engine::World::Current().Tick(0.1);
    UIDialog* dialog = UIDialog::instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(NavigationManager::instance()->TopLayer(), dialog->stackObject());
    EXPECT_EQ(dialog->headerLabel->text(), "存储空间不足");
    EXPECT_NE(dialog->textLabel->text().find("存储空间不足，进度无法保存"), std::string::npos);
    Tap("Ok");
    EXPECT_NE(NavigationManager::instance()->TopLayer(), dialog->stackObject());
    for (int i = 0; i < 3; ++i) engine::World::Current().Tick(0.1);
    EXPECT_NE(NavigationManager::instance()->TopLayer(), dialog->stackObject()) << "told once";
}

}  // namespace
