/*
 * Logs presses and clicks, and raises onClickDelegate after the base button has handled the click.
 */
#include "ui/UIDelegateButton.h"

#include "engine/Log.h"

void UIDelegateButton::OnPointerDown(glm::vec2 p) {
    engine::Log::Info("OnPress");
    Button::OnPointerDown(p);
}

void UIDelegateButton::Click() {
    engine::Log::Info("OnClick");
    Button::Click();
    onClickDelegate.Raise();
}
