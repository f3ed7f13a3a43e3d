#pragma once
// A one-line text entry (the player's name): a click gives it the keyboard focus, typed text is
// appended, Backspace removes the last character, Enter submits and ends the focus. While it has
// the focus the backend shows its text input. The text shows in `label` (with a caret).
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/PointerHandler.h"

namespace engine::ui2d {

class TextField : public Component, public PointerHandler {
public:
    Label* label = nullptr;
    int maxLength = 0;  // characters; 0 = no limit
    std::string caret = "|";
    Event<const std::string&> onChange;
    Event<const std::string&> onSubmit;

    const std::string& value() const { return value_; }
    void SetValue(const std::string& text);
    bool focused() const { return focused_; }
    void Focus();
    void Unfocus();

    bool TakesFocus() const override { return true; }
    bool TakesNavigation() const override { return isActiveAndEnabled(); }
    void OnClick() override { Focus(); }
    void OnFocusLost() override { Unfocus(); }
    void Update() override;
    void OnDisable() override { Unfocus(); }

private:
    void Show();
    std::string value_;
    bool focused_ = false;
};

}  // namespace engine::ui2d
