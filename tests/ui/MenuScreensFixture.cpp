/*
 * Builds a canvas holding a bare home layer, the shop, settings and rankings screens and a dialog,
 * then drives them with made-up input frames. SetUp clears the process-wide services before the
 * scene is built, and TearDown clears them again for the next test. Input goes in through Frames,
 * which sets one input state per world tick; Tap turns a widget's position into touches for it.
 * What the navigation manager has on top then tells a test which screen is showing.
 */
#include "tests/ui/MenuScreensFixture.h"

#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "progression/ProgressionStores.h"
#include "progression/profile/ProfileHooks.h"
#include "shop/RewardedVideo.h"
#include "ui/MenuServices.h"
#include "ui/PlayerSettingsLayer.h"
#include "ui/RankingsLayer.h"
#include "ui/ScreenFrame.h"
#include "ui/ShopLayer.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UILayer.h"

namespace menu_screens_test {

void MenuScreens::SetUp() {
    TestWorld::SetUp();
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    ProgressionStores::Install();
    RewardedVideo::SetInstance(nullptr);
    MenuServices::instance() = {};
    BuildScene();
}

// The services, the hooks, the input state and the log level outlive the fixture, so each is put
// back here. The screen size is included because a test may have rebuilt the scene at another one.
void MenuScreens::TearDown() {
    MenuServices::instance() = {};
    RewardedVideo::SetInstance(nullptr);
    ProfileHooks::Reset();
    engine::Input::SetFrame({});
    engine::Input::SetScreenSize(1280, 720);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    TestWorld::TearDown();
}

// Refills every pointer member, so pointers a test took from an earlier scene must be fetched
// again after RestartWorld.
void MenuScreens::BuildScene(glm::ivec2 screen) {
    engine::Input::SetScreenSize(screen.x, screen.y);
    engine::Input::SetFrame({});
    canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    engine::GameObject* nav = engine::GameObject::Create("Navigation");
    // Inactive until the end, so the manager cannot start before startLayer is set and the screens
    // exist.
    nav->SetActive(false);
    manager = nav->AddComponent<NavigationManager>();
    engine::ui2d::Panel* homePanel = screen_frame::MakeScreenPanel(canvas, "Home");
    homePanel->gameObject().AddComponent<UILayer>();
    home = &homePanel->gameObject();
    manager->startLayer = home;
    shop = ShopLayer::Create(canvas);
    settings = PlayerSettingsLayer::Create(canvas);
    rankings = RankingsLayer::Create(canvas);
    dialog = UIDialog::Create(canvas);
    nav->SetActive(true);
    Frames(2);
}

void MenuScreens::RestartWorld(glm::ivec2 screen) {
    Restart();
    BuildScene(screen);
}

// Only the first tick sees the given input: Frames(3, down) runs one tick with the touch and two
// with empty input. A tick is 1/60 s, so 60 frames are one second.
void MenuScreens::Frames(int n, const engine::Input::FrameState& first) {
    for (int i = 0; i < n; ++i) {
        engine::Input::SetFrame(i == 0 ? first : engine::Input::FrameState{});
        engine::World::Current().Tick(1.0 / 60.0);
    }
}

// The assertions return from Tap alone; the calling test carries on after a failed tap.
void MenuScreens::Tap(engine::ui2d::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->gameObject().activeInHierarchy()) << widget->gameObject().name();
    // Brings positions up to date with changes made since the last tick, as the centre and the
    // clip are read next.
    canvas->LayoutNow();
    const glm::vec2 at = widget->screenCenter();
    // A finger can only press what is on the screen and not scrolled out of its view.
    const glm::vec4 clip = widget->layout().clip;
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < canvas->screenSize().x && at.y < canvas->screenSize().y)
        << widget->gameObject().name() << " is off the screen";
    // The clip is x, y, width, height, and a zero width skips the check. A clip of 100, 50, 200,
    // 80 accepts x from 100 to 300 and y from 50 to 130.
    if (clip.z > 0.0f) {
        ASSERT_TRUE(at.x >= clip.x && at.x <= clip.x + clip.z && at.y >= clip.y && at.y <= clip.y + clip.w)
            << widget->gameObject().name() << " is scrolled out of view";
    }
    engine::Input::FrameState down;
    down.touches.push_back({0, at, glm::vec2(0.0f), engine::TouchPhase::Began});
    engine::Input::FrameState up;
    up.touches.push_back({0, at, glm::vec2(0.0f), engine::TouchPhase::Ended});
    // Press and release need a tick each, with the same finger id; the empty third tick lets the
    // result take effect.
    Frames(1, down);
    Frames(1, up);
    Frames(1);
}

void MenuScreens::Tap(engine::Component* root, const std::string& path) {
    engine::ui2d::Widget* widget = WidgetAt(root, path);
    ASSERT_NE(widget, nullptr) << path;
    Tap(widget);
}

void MenuScreens::Open(engine::GameObject* layer) {
    manager->Push(layer, true);
    Frames(3);
}

// Among children with the same name the first wins. An empty path gives the root's own object, and
// a missing step ends the walk with null.
engine::GameObject* MenuScreens::Child(engine::Component* root, const std::string& path) {
    if (!root) return nullptr;
    engine::GameObject* at = &root->gameObject();
    std::stringstream parts(path);
    std::string name;
    while (at && std::getline(parts, name, '/')) {
        engine::GameObject* next = nullptr;
        for (engine::Transform* child : at->transform().children())
            if (child->gameObject().name() == name) {
                next = &child->gameObject();
                break;
            }
        at = next;
    }
    return at;
}

// Null means either no such object or an object without a Widget.
engine::ui2d::Widget* MenuScreens::WidgetAt(engine::Component* root, const std::string& path) {
    engine::GameObject* o = Child(root, path);
    return o ? o->GetComponent<engine::ui2d::Widget>() : nullptr;
}

engine::GameObject* MenuScreens::Top() const {
    return manager->TopLayer();
}

bool MenuScreens::DialogShown() const {
    return Top() == &dialog->gameObject();
}

// Reads the label whether or not the dialog is up, so check DialogShown first.
std::string MenuScreens::DialogHeader() const {
    return dialog->headerLabel->text();
}

std::string MenuScreens::DialogText() const {
    return dialog->textLabel->text();
}

}  // namespace menu_screens_test
