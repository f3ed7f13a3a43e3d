#pragma once
// Makes the widget on its object a button: tints that widget (or `target`) with the colour of its
// state and raises onClick when a press is released over it. Disabled buttons take no clicks.
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui2d/PointerHandler.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

class Button : public Component, public PointerHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    glm::vec4 normalColor{1.0f};
    glm::vec4 hoverColor{0.9f, 0.9f, 0.9f, 1.0f};
    glm::vec4 pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    glm::vec4 disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    Widget* target = nullptr;  // the widget tinted; its own object's widget when null
    Event<> onClick;
    // Reached by the focus ring (the match's own buttons are not: its keys play the match).
    bool navigable = true;
    // Reached last by Tab and never focused first (back buttons).
    bool focusLast = false;
    // Focused first on its screen, whatever lies above it.
    bool focusFirst = false;

    bool isEnabled() const { return interactable_; }
    void SetEnabled(bool interactable);
    State state() const { return state_; }
    // Re-applies the state's colour (after code changed the colours).
    void UpdateColor();
    // What a click does; subclasses (toggles, tab buttons) add to it.
    virtual void Click();

    void Start() override { UpdateColor(); }
    void OnDisable() override;
    void OnHover(bool over) override;
    void OnPointerDown(glm::vec2) override;
    void OnPointerUp(glm::vec2, bool) override;
    void OnClick() override;
    bool TakesNavigation() const override { return navigable && interactable_ && isActiveAndEnabled(); }
    bool NavigatedLast() const override { return focusLast; }
    bool NavigatedFirst() const override { return focusFirst; }

protected:
    void SetState(State s);
    Widget* Target() const;

private:
    State state_ = State::Normal;
    bool interactable_ = true;
    bool hovered_ = false;
};

}  // namespace engine::ui2d
