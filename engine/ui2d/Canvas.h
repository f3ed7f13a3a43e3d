#pragma once
// The root of a widget tree: a component whose object's children carry widgets. It lays the tree
// out against a reference resolution (1280×720 unless set) scaled to fit the screen, so the whole
// reference rectangle is always in view and a screen of another shape has more room along its
// longer side (anchored widgets move out to the edges, centred ones stay); it routes the
// pointer to buttons, toggles, fields and scroll views, and hands its widgets to the overlay as
// screen-space quads, back to front. Headless runs lay out and build the same quads.
//
// The layout is made when something needs it: drawing the overlay, a pointer to route, or a
// widget's layout being read (each frame at most once, unless LayoutNow asks again). A frame in
// which nothing reads it (a headless match between presses) costs nothing. The tree's shape (each
// object's widget, siblings in drawing order) is kept between layouts and taken again only when
// some hierarchy changed or a depth did.
//
// A label on screen, as the showcase does it:
//   auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
//   engine::ui2d::Label::Create(canvas, "继续保持 你赢了！ 比分 1:0", 48, {0, 200});
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Overlay2D.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

class PointerHandler;

class Canvas : public Component, public Overlay2DSource {
    friend class Widget;

public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortOrder = 0;

    Canvas();
    ~Canvas() override;

    // Lays every widget out for this screen size; BuildOverlay and the readers of a layout do it
    // themselves.
    void Layout(glm::ivec2 screenSize);
    void LayoutNow() { Layout(lastScreen_); }
    // Lays out unless this frame's layout is made, the tree kept its shape since and no widget
    // waits to be placed.
    void EnsureLayout();
    // Layouts made so far (tests, benchmarks).
    std::uint64_t layoutCount() const { return layouts_; }
    float scaleFactor() const { return scale_; }
    glm::ivec2 screenSize() const { return lastScreen_; }
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scale_; }
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scale_; }
    // Widgets in drawing order.
    const std::vector<Widget*>& widgets() const;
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
    // One object of the tree below the canvas, in drawing order: a node's subtree follows it.
    struct Node {
        Transform* transform = nullptr;
        Widget* widget = nullptr;  // null: a plain object grouping widgets
        std::uint32_t end = 0;     // index past the node's subtree
        int depth = 0;             // the widget's depth when the order was taken
    };
    void TakeShape();
    void AddNodes(Transform* t);
    bool ShapeHolds() const;
    void LayoutNodes(std::uint32_t first, std::uint32_t end, const WidgetLayout& parent);
    void HandlePointer();
    PointerHandler* HandlerFor(Widget* w, bool forDrag) const;
    static bool HasOwnHandler(const Widget& w);
    // A canvas drawn above this one takes the pointer at p (a dialog on its own canvas).
    bool CoveredAt(glm::vec2 p) const;
    bool Alive(PointerHandler* h) const;
    void SetFocus(PointerHandler* h);

    std::vector<Widget*> order_;
    std::vector<Node> nodes_;
    std::uint64_t shapeVersion_ = 0;  // Transform::structureVersion() when nodes_ was taken
    std::shared_ptr<CanvasLink> link_;
    bool stale_ = true;               // a new frame began since the last layout
    bool placementsPending_ = false;  // a widget asked to be placed at the next layout
    std::uint64_t layouts_ = 0;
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
