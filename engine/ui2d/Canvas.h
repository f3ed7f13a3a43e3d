#pragma once
// The root of a widget tree: a component whose object's children carry widgets. It lays the tree
// out against a reference resolution (1280×720 unless set) scaled to fit the screen, so the whole
// reference rectangle is always in view and a screen of another shape has more room along its
// longer side (anchored widgets move out to the edges, centred ones stay); it routes the
// pointer to buttons, toggles, fields and scroll views, and hands its widgets to the overlay as
// screen-space quads, back to front. Headless runs lay out and build the same quads.
//
// A label on screen, as the showcase does it:
//   auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
//   engine::ui2d::Label::Create(canvas, "继续保持 你赢了！ 比分 1:0", 48, {0, 200});
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Overlay2D.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

class PointerHandler;

class Canvas : public Component, public Overlay2DSource {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortOrder = 0;

    // Lays every widget out for this screen size; Update and BuildOverlay do it themselves.
    void Layout(glm::ivec2 screenSize);
    void LayoutNow() { Layout(lastScreen_); }
    float scaleFactor() const { return scale_; }
    glm::ivec2 screenSize() const { return lastScreen_; }
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scale_; }
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scale_; }
    // Widgets in drawing order after the last layout.
    const std::vector<Widget*>& widgets() const { return order_; }
    // The front-most widget under a screen point that takes the pointer.
    Widget* Raycast(glm::vec2 screenPoint) const;
    void ClearFocus();

    void BuildOverlay(DrawList2D& list, glm::ivec2 screenSize) override;
    int overlayOrder() const override { return sortOrder; }
    bool TakesPointerAt(glm::vec2 screenPoint) const override { return Raycast(screenPoint) != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void LayoutNode(Transform* t, const WidgetLayout& parent);
    void HandlePointer();
    PointerHandler* HandlerFor(Widget* w, bool forDrag) const;
    static bool HasOwnHandler(const Widget& w);
    bool Alive(PointerHandler* h) const;
    void SetFocus(PointerHandler* h);

    std::vector<Widget*> order_;
    float scale_ = 1.0f;
    glm::ivec2 lastScreen_{1280, 720};

    PointerHandler* pressed_ = nullptr;
    PointerHandler* dragCandidate_ = nullptr;
    PointerHandler* dragging_ = nullptr;
    PointerHandler* hovered_ = nullptr;
    PointerHandler* focused_ = nullptr;
    Widget* pressedWidget_ = nullptr;
    glm::vec2 pressPos_{0.0f}, lastPos_{0.0f};
    int finger_ = -1;
    bool mouseHeld_ = false;
};

}  // namespace engine::ui2d
