/*
 * Edits one string and mirrors it in a label. While focused, Update feeds typed text and Backspace
 * through SetValue, which cleans the result and raises onChange only on a real change.
 */
#include "engine/ui2d/TextField.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui2d/Utf8.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

void TextField::SetValue(const std::string& text) {
    // Typed and stored names alike: whole characters only, no control characters, within the limit.
    std::u32string cps = DecodeUtf8(text), kept;
    for (char32_t c : cps) {
        if (c < 0x20 || c == 0x7F) continue;
        // Counts code points, not bytes. With a limit of 3, "abc" plus a typed "d" cleans to "abc"
        // again, so nothing is raised.
        if (maxLength > 0 && static_cast<int>(kept.size()) >= maxLength) break;
        kept.push_back(c);
    }
    std::string clean = EncodeUtf8(kept);
    if (clean == value_) return Show();
    value_ = clean;
    Show();
    onChange.Raise(value_);
}

void TextField::Focus() {
    if (focused_) return;
    focused_ = true;
    if (const Widget* own = GetComponent<Widget>(); own && own->layout().valid)
        Input::SetTextInputRect(own->screenRect());
    Input::SetTextInputActive(true);
    Show();
}

void TextField::Unfocus() {
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputActive(false);
    Show();
}

void TextField::Show() {
    if (!label) return;
    // Flips every half second: 1.2 s gives 2, even, caret shown; 1.7 s gives 3, hidden.
    bool caretOn = focused_ && static_cast<long long>(Time::realtimeSinceStartup() * 2.0f) % 2 == 0;
    // What the player typed is shown as typed, never looked up.
    label->SetText(engine::Text::Verbatim(caretOn ? value_ + caret : value_));
}

void TextField::Update() {
    if (!focused_) return;
    if (!Input::textInput().empty()) SetValue(value_ + Input::textInput());
    if (Input::backspaceDown()) {
        std::string shorter = value_;
        if (PopLastCodepoint(shorter)) SetValue(shorter);
    }
    if (Input::enterDown()) {
        // The focus ends first, so a submit listener may call Focus again and keep it.
        Unfocus();
        onSubmit.Raise(value_);
        return;
    }
    Show();
}

}  // namespace engine::ui2d
