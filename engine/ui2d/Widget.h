#pragma once
// Base of every 2D widget: a rectangle placed in its parent's rectangle by anchors, with a pivot,
// a size, a colour and an alpha that children inherit. A widget is a component on a scene object
// under a Canvas; the object's local position offsets the pivot from its anchor point (reference
// pixels), its local scale and z rotation turn and scale the widget and everything under it, so
// tweens and game code move widgets through the ordinary transform.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Overlay2D.h"

namespace engine::ui2d {

class Canvas;

// How widgets find the canvas that laid them out; it outlives the canvas, which clears it.
struct CanvasLink {
    Canvas* canvas = nullptr;
};

// Where a widget sits on screen after layout: screen pixel = origin + R(rotation)·(local · scale),
// local being reference units measured from the widget's pivot.
struct WidgetLayout {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    float rotation = 0.0f;
    glm::vec2 rectMin{0.0f}, rectMax{0.0f};  // own rectangle, local units
    float alpha = 1.0f;                      // inherited product
    glm::vec4 clip{0.0f};                    // x, y, w, h in screen pixels; w = 0: none
    float canvasScale = 1.0f;                // screen pixels per reference unit
    bool valid = false;

    glm::vec2 LocalToScreen(glm::vec2 local) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
};

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

// What a widget draws into: adds rectangles given in the widget's local units. uvMin is the
// texture coordinate at the rectangle's top-left corner and uvMax at its bottom-right, so the
// defaults draw a whole image upright (uv (0,0) being the image's top-left pixel).
class EmitContext {
public:
    EmitContext(DrawList2D& list, const WidgetLayout& layout) : list_(list), layout_(layout) {}
    const WidgetLayout& layout() const { return layout_; }
    void AddRect(glm::vec2 localMin, glm::vec2 localMax, glm::vec4 color, const Image* texture = nullptr,
                 glm::vec2 uvMin = glm::vec2(0.0f), glm::vec2 uvMax = glm::vec2(1.0f));

private:
    DrawList2D& list_;
    const WidgetLayout& layout_;
};

class Widget : public Component {
public:
    ~Widget() override;
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    // With equal anchors this is the widget's size; where anchors stretch it is added to the span.
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f};
    glm::vec4 color{1.0f};
    float alpha = 1.0f;
    // Siblings draw in order of depth, then of creation; children always draw over their parent.
    int depth = 0;
    // Takes pointer presses (buttons do regardless).
    bool raycastTarget = false;

    // Puts both anchors and the pivot on a screen edge or corner of the parent.
    void SetAnchor(Anchor anchor, glm::vec2 offset = glm::vec2(0.0f));
    glm::vec2 position() const;
    void SetPosition(glm::vec2 p);

    // From this frame's layout of the canvas (made now if it is not yet).
    const WidgetLayout& layout() const {
        Settle();
        return layout_;
    }
    glm::vec2 rectSize() const {
        Settle();
        return layout_.rectMax - layout_.rectMin;
    }
    // Axis-aligned bounds on screen: x, y, width, height in pixels.
    glm::vec4 screenRect() const;
    glm::vec2 screenCenter() const;
    bool ContainsScreenPoint(glm::vec2 p) const;
    // Moves the widget so its pivot lies under a screen point (keeps the anchors).
    void SetScreenPosition(glm::vec2 screenPoint);
    // The same move made by the canvas's next layout, from its parent's place then: a widget
    // placed every frame costs no layout until something draws or reads the tree (a headless
    // match never does). A later call replaces an earlier one not yet made.
    void SetScreenPositionAtLayout(glm::vec2 screenPoint);
    Canvas* canvas() const;

    virtual void Emit(EmitContext&) {}
    // Whether children are clipped to this widget's rectangle (scroll views).
    virtual bool clipsChildren() const { return false; }

private:
    friend class Canvas;
    // Makes sure the canvas has laid out this frame.
    void Settle() const;
    WidgetLayout layout_;
    WidgetLayout parentLayout_;
    // The canvas that laid this widget out, trusted while no hierarchy changed since.
    std::shared_ptr<CanvasLink> link_;
    std::uint64_t linkedAt_ = 0;
    glm::vec2 placeAt_{0.0f};  // SetScreenPositionAtLayout's point while placePending_
    bool placePending_ = false;
};

// Makes a child object of a canvas or widget with a widget (or any component) of type T.
template <class T>
T* CreateWidget(Component* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go->AddComponent<T>();
}

}  // namespace engine::ui2d
