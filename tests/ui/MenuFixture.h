/*
 * Gives menu tests a world in which the real menu scene can be opened, driven and left for a match
 * that is never played. OpenMenu() builds the scene and lets it settle; the press and key helpers
 * then act on it and run the frames the result needs. A match load only adds to `loaded`, and
 * Loaded() turns that record into the parameters the menu stored for the match. The menu's
 * settings and hooks live in statics, so they are reset both before and after each test.
 */
#pragma once
// The menu scene as the program builds it, a stand-in match scene that records its loads, and
// presses through the real buttons and keys.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "match/MatchController.h"
#include "progression/CareerGameMode.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/support/TestWorld.h"
#include "ui/MainMenuLayer.h"
#include "ui/MainNavigationManager.h"
#include "ui/MenuScene.h"
#include "ui/MenuServices.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/PublisherServices.h"
#include "ui/widgets/UIDialog.h"

namespace menu_test {

class MenuFixture : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Scenes::ClearRegistry();
        engine::Scenes::Register("MenuScene", first_scenes::BuildMenuScene);
        // Appends instead of setting a flag, so two loads leave "match;match;" and Loaded() can
        // tell them from one. The lambda holds this fixture, so TearDown clears the registry
        // before the fixture goes.
        engine::Scenes::Register(MatchController::kSceneName, [this] { loaded += "match;"; });
        Reset();
    }
    void TearDown() override {
        Reset();
        CareerGameMode::Unload();
        engine::Scenes::ClearRegistry();
        TestWorld::TearDown();
    }
    // These statics outlive a scene and a test; a tab, hook or match left in them would change how
    // the next menu opens.
    static void Reset() {
        MatchController::SetInitParameters(nullptr);
        MainNavigationManager::InitParameters() = {};
        PublisherServices::instance() = {};
        MenuServices::instance() = {};
        MainMenuLayer::InitialTab().clear();
    }
    // The menu scene after its opening fade; the main menu on top.
    MainMenuLayer* OpenMenu() {
        // Forgets earlier loads, so a test may open the menu again after a match and still expect
        // exactly one load.
        loaded.clear();
        engine::Scenes::LoadSceneNow("MenuScene");
        Frames(20);
        engine::GameObject* layer = engine::GameObject::Find("MainMenuLayer");
        return layer ? layer->GetComponent<MainMenuLayer>() : nullptr;
    }
    static void Frames(int n, bool back = false) {
        for (int i = 0; i < n; ++i) {
            engine::Input::FrameState s;
            // Down in the first frame only; the empty states after it release the key, so one call
            // is one press.
            s.backKey = back && i == 0;
            engine::Input::SetFrame(s);
            engine::World::Current().Tick(1.0 / 60.0);
        }
    }
    // The back key, as a person presses it: one frame down, then a few frames for the result.
    static void Back() { Frames(3, true); }
    static engine::GameObject* Object(const std::string& name) { return engine::GameObject::Find(name); }
    // Calls the button's handler directly, without a raycast, so a button covered by another
    // widget still answers. A missing button ends only this helper: the failure is recorded and
    // the test goes on.
    static void Press(const std::string& name) {
        engine::GameObject* button = Object(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<engine::ui2d::Button>()->OnClick();
        Frames(1);
    }
    static engine::GameObject* Top() { return NavigationManager::instance()->TopLayer(); }
    static std::string TopName() {
        engine::GameObject* top = Top();
        return top ? top->name() : "";
    }
    static std::string DialogHeader() { return UIDialog::instance()->headerLabel->text(); }
    static std::string DialogText() { return UIDialog::instance()->textLabel->text(); }
    // A missing object gives a marker text instead of a null access, so the failed comparison says
    // which name was not found.
    static std::string Text(const std::string& labelObject, const std::string& under) {
        engine::GameObject* root = Object(under);
        if (!root) return "<no " + under + ">";
        engine::Transform* t = root->transform().FindDeep(labelObject);
        if (!t) return "<no " + labelObject + ">";
        auto* label = t->gameObject().GetComponent<engine::ui2d::Label>();
        return label ? label->text() : "<not a label>";
    }
    // A match load asked for: the curtain closes, then the match scene loads.
    std::shared_ptr<MatchParameters> Loaded() {
        // The frames also give an unwanted load time to happen, so a null result means that none
        // came.
        Frames(20);
        // An exact match: no load and a double load both give null.
        return loaded == "match;" ? MatchController::StoredParameters() : nullptr;
    }
    static PlayerSettings& Profile() { return PlayerSettings::instance(); }

    std::string loaded;
};

}  // namespace menu_test
