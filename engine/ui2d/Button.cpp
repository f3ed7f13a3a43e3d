/*
 * Turns pointer callbacks into a state and tints the target widget to match. State changes go
 * through SetState, which recolours at once, while hovered_ remembers the pointer so that a
 * release or re-enabling can choose between Hover and Normal.
 */
#include "engine/ui2d/Button.h"

#include "engine/GameObject.h"

namespace engine::ui2d {

Widget* Button::Target() const {
    return target ? target : gameObject().GetComponent<Widget>();
}

void Button::SetEnabled(bool interactable) {
    interactable_ = interactable;
    // interactable_ has to be set first, since SetState replaces any requested state with Disabled
    // while it is false.
    SetState(interactable ? (hovered_ ? State::Hover : State::Normal) : State::Disabled);
}

void Button::UpdateColor() {
    if (Widget* w = Target()) {
        const glm::vec4& c = state_ == State::Normal    ? normalColor
                             : state_ == State::Hover   ? hoverColor
                             : state_ == State::Pressed ? pressedColor
                                                        : disabledColor;
        w->color = c;
    }
}

void Button::SetState(State s) {
    if (!interactable_) s = State::Disabled;
    state_ = s;
    UpdateColor();
}

void Button::OnDisable() {
    hovered_ = false;
    if (state_ != State::Disabled) SetState(State::Normal);
}

void Button::OnHover(bool over) {
    hovered_ = over;
    // During a press only hovered_ is updated; the pressed colour stays until OnPointerUp picks
    // the next state.
    if (state_ != State::Pressed) SetState(over ? State::Hover : State::Normal);
}

void Button::OnPointerDown(glm::vec2) {
    SetState(State::Pressed);
}
void Button::OnPointerUp(glm::vec2, bool) {
    SetState(hovered_ ? State::Hover : State::Normal);
}

void Button::OnClick() {
    if (interactable_ && isActiveAndEnabled()) Click();
}

void Button::Click() {
    onClick.Raise();
}

}  // namespace engine::ui2d
