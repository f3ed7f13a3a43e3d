#pragma once
// Drags its `content` inside the rectangle of the widget it sits on (which should clip, a Panel
// with `clip`), with momentum, a spring back inside the bounds, and spring moves that bring a
// child to the centre, the left or the top. With `centerOnDragEnd` a drag always ends with the
// nearest child of the content centred (the shop's item strip, the flag picker).
// Scrolling runs on real time, so it works while the game is paused.
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui2d/PointerHandler.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

class ScrollView : public Component, public PointerHandler {
public:
    Widget* content = nullptr;
    bool horizontal = true;
    bool vertical = true;
    bool restrictWithinBounds = true;
    bool centerOnDragEnd = false;
    float springStrength = 8.0f;
    float momentumDecay = 6.0f;   // per second
    Event<GameObject*> onCenter;  // a child was chosen to come to the centre
    Event<> onSpringFinished;

    // Spring moves; only the directions the view scrolls in change.
    void CenterOn(Widget* target);
    void AlignToLeft(Widget* target, float padding);
    void AlignToTop(Widget* target, float padding);
    void SpringTo(glm::vec2 contentPosition, float strength);
    // Brings a widget of the content into view for the keyboard's focus: a strip that centres its
    // rows centres the row holding it; any other view moves just enough to show it whole.
    void ScrollIntoView(Widget* target);
    void StopSpring() { springing_ = false; }
    bool springing() const { return springing_; }
    bool dragging() const { return dragging_; }
    GameObject* centeredObject() const { return centered_; }
    // The content child nearest to the centre of the view.
    Widget* NearestChild();

    bool WantsDrag() const override { return isActiveAndEnabled() && content; }
    void OnDragBegin(glm::vec2) override;
    void OnDrag(glm::vec2 screenDelta) override;
    void OnDragEnd() override;
    void Update() override;

private:
    Widget* View() const { return gameObject().GetComponent<Widget>(); }
    glm::vec2 ToViewDelta(glm::vec2 screenDelta) const;
    // Content bounds (x0, y0, x1, y1) in the view's local units.
    bool ContentBounds(glm::vec4& out);
    glm::vec2 ConstrainOffset();
    glm::vec2 Axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    void Relayout();

    bool springing_ = false, dragging_ = false;
    glm::vec2 target_{0.0f}, velocity_{0.0f};
    float strength_ = 8.0f;
    GameObject* centered_ = nullptr;
};

}  // namespace engine::ui2d
