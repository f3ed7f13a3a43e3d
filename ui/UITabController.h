#pragma once
// Tabs: a row of tab buttons, each showing its own panel; exactly the selected tab's panel is shown.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui2d/Button.h"

namespace engine {
class GameObject;
}
class UITabController;

class UITabButton : public engine::ui2d::Button {
public:
    UITabController* controller = nullptr;
    engine::Event<UITabButton*> onSelected;
    glm::vec4 tabDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 activeColor{1.0f};
    engine::GameObject* tabLayer = nullptr;

    bool isActive() const { return isActive_; }
    void SetIsActive(bool value);

    void Click() override;
    // An active tab gives no press feedback; hover never does.
    void OnHover(bool) override {}
    void OnPointerDown(glm::vec2 p) override;

private:
    bool isActive_ = false;
};

class UITabController : public engine::Component {
public:
    struct TabItem {
        UITabButton* button = nullptr;
        engine::GameObject* layer = nullptr;
    };
    std::vector<TabItem> tabs;
    UITabButton* activeTab = nullptr;
    bool started = false;

    void SelectTab(UITabButton* selected);
    void OnTabSelected(UITabButton* selected);

    void Start() override;
    void OnEnable() override;
};
