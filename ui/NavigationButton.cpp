#include "ui/NavigationButton.h"

#include "engine/GameObject.h"
#include "ui/widgets/NavigationManager.h"

namespace {
// The state colours tint the button's own colour: set outright, a white hover painted a tinted
// button white and hid its white label ("返回" vanished under the mouse).
void TintStates(NavigationButton& b) {
    b.pressedColor =
        glm::vec4(glm::vec3(b.normalColor) * glm::vec3(NavigationButton::kPressedColor), b.normalColor.a);
    b.hoverColor = b.normalColor;
}
}  // namespace

void NavigationButton::Awake() {
    TintStates(*this);
    disabledColor = navigationDisabledColor;
}

void NavigationButton::SetNavigationEnabled(bool value) {
    disabledColor = navigationDisabledColor;
    if (value) TintStates(*this);
    // The button tints its widget with the state's colour, the grey one while disabled.
    SetEnabled(value);
}

void NavigationButton::Click() {
    Button::Click();
    NavigationManager* manager = NavigationManager::instance();
    if (!manager) return;
    if (navigationType == NavigationType::PopLayer) {
        manager->Pop(false);
    } else {
        manager->Push(pushLayer, false, true);
    }
}
