#pragma once
// A button that moves along the navigation stack: pops the current screen or pushes another one.
// Disabled it turns grey and takes no clicks.
#include <glm/glm.hpp>

#include "engine/ui2d/Button.h"

namespace engine {
class GameObject;
}

enum class NavigationType { PushLayer = 0, PopLayer = 1 };

class NavigationButton : public engine::ui2d::Button {
public:
    static constexpr glm::vec4 kPressedColor{0.5882353f, 0.5882353f, 0.5882353f, 1.0f};

    NavigationType navigationType = NavigationType::PushLayer;
    engine::GameObject* pushLayer = nullptr;
    glm::vec4 navigationDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool dragHighlight = false;

    bool isNavigationEnabled() const { return enabled() && isEnabled(); }
    void SetNavigationEnabled(bool value);

    void Awake() override;
    void Click() override;
};
