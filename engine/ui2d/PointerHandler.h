#pragma once
// What a component implements to receive the pointer (a touch, or the mouse when no finger is
// down) from its canvas. The canvas finds the handler on the widget under the pointer or on the
// nearest ancestor that has one; a press that moves further than a few pixels becomes a drag of
// the nearest ancestor that wants drags (a scroll view) and is no longer a click. The focus ring
// submits to the same handlers without a pointer.
#include <glm/glm.hpp>

namespace engine::ui2d {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnHover(bool) {}
    virtual void OnPointerDown(glm::vec2) {}
    // `over`: the pointer was released over the pressed widget (a click follows).
    virtual void OnPointerUp(glm::vec2, bool) {}
    virtual void OnClick() {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnDragBegin(glm::vec2) {}
    virtual void OnDrag(glm::vec2 /*screenDelta*/) {}
    virtual void OnDragEnd() {}
    // Another press or the end of the field's life takes the keyboard focus away.
    virtual void OnFocusLost() {}
    virtual bool TakesFocus() const { return false; }

    // The keyboard and a controller reach it with the focus ring (engine/ui2d/FocusNavigator.h).
    virtual bool TakesNavigation() const { return false; }
    // Reached after every other widget of its screen and never focused first (a screen's back
    // button: the back key does its work, and a first Enter must not leave the screen).
    virtual bool NavigatedLast() const { return false; }
    // Where a screen's focus starts, before the reading order's first (the main menu's first mode).
    virtual bool NavigatedFirst() const { return false; }
    // Enter, Space or a controller's A on the focused widget.
    virtual void OnSubmit() { OnClick(); }
};

}  // namespace engine::ui2d
