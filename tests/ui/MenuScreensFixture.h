#pragma once
// The menu scene's screens as the main menu hosts them: one canvas, the navigation stack with a
// plain home screen at the bottom, the scene's dialog, and the shop, settings and rankings
// screens. Presses go through the canvas as touches at a widget's centre, as a player's would.
#include <string>

#include <glm/glm.hpp>

#include "engine/Input.h"
#include "tests/support/TestWorld.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace engine::ui2d {
class Canvas;
class Widget;
}  // namespace engine::ui2d
class NavigationManager;
class PlayerSettingsLayer;
class RankingsLayer;
class ShopLayer;
class UIDialog;

namespace menu_screens_test {

class MenuScreens : public testing_support::TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // The scene at a screen size; called by SetUp at 1280x720, again after a restart.
    void BuildScene(glm::ivec2 screen = {1280, 720});
    void RestartWorld(glm::ivec2 screen = {1280, 720});
    void Frames(int n, const engine::Input::FrameState& first = {});
    // A finger down and up at the widget's centre; fails the test when it is not on screen.
    void Tap(engine::ui2d::Widget* widget);
    void Tap(engine::Component* root, const std::string& path);
    void Open(engine::GameObject* layer);
    // An object under root by a path of names ("RacketTab/Strip/Content/1"), or null.
    static engine::GameObject* Child(engine::Component* root, const std::string& path);
    static engine::ui2d::Widget* WidgetAt(engine::Component* root, const std::string& path);
    engine::GameObject* Top() const;
    std::string DialogHeader() const;
    std::string DialogText() const;
    bool DialogShown() const;

    engine::ui2d::Canvas* canvas = nullptr;
    NavigationManager* manager = nullptr;
    engine::GameObject* home = nullptr;
    UIDialog* dialog = nullptr;
    ShopLayer* shop = nullptr;
    PlayerSettingsLayer* settings = nullptr;
    RankingsLayer* rankings = nullptr;
};

}  // namespace menu_screens_test
