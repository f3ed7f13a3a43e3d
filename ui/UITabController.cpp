/*
 * Keeps one tab selected: a click passes from the button to its controller, which goes through the
 * tab items and switches each button and layer on or off. Start has to run first, because it gives
 * the buttons their controller; until then SelectTab only stores the choice.
 */
#include "ui/UITabController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

void UITabButton::SetIsActive(bool value) {
    engine::Log::Info("Tab " + gameObject().name() + " isActive " + (value ? "True" : "False"));
    isActive_ = value;
    normalColor = value ? activeColor : tabDisabledColor;
    hoverColor = normalColor;
    UpdateColor();
}

void UITabButton::OnPointerDown(glm::vec2 p) {
    if (!isActive_) Button::OnPointerDown(p);
}

void UITabButton::Click() {
    if (controller) controller->SelectTab(this);
    Button::Click();
    onSelected.Raise(this);
}

void UITabController::Start() {
    for (TabItem& tab : tabs)
        if (tab.button) tab.button->controller = this;
    // A tab chosen through SelectTab before Start is kept; the first one is only the default.
    if (!activeTab && !tabs.empty()) activeTab = tabs.front().button;
    started = true;
    // The first enable came before the tabs knew their controller.
    OnTabSelected(activeTab);
}

void UITabController::OnEnable() {
    if (started) OnTabSelected(activeTab);
}

void UITabController::SelectTab(UITabButton* selected) {
    if (started) {
        OnTabSelected(selected);
    } else {
        activeTab = selected;
    }
}

void UITabController::OnTabSelected(UITabButton* selected) {
    activeTab = selected;
    for (TabItem& tab : tabs) {
        // A null selection matches items that have no button, so their layers are shown.
        const bool on = tab.button == selected;
        if (tab.button) tab.button->SetIsActive(on);
        if (tab.layer) tab.layer->SetActive(on);
    }
}
