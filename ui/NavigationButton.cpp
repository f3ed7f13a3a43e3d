#include "ui/NavigationButton.h"

#include "engine/GameObject.h"
#include "ui/NavigationManager.h"

void NavigationButton::Awake() {
    pressedColor = kPressedColor;
    hoverColor = glm::vec4(1.0f);
    disabledColor = navigationDisabledColor;
}

void NavigationButton::SetNavigationEnabled(bool value) {
    disabledColor = navigationDisabledColor;
    if (value) {
        pressedColor = kPressedColor;
        hoverColor = glm::vec4(1.0f);
    }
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
