/*
 * Maps widget rectangles to screen pixels and back, for drawing, hit tests and moving a widget to
 * a given pixel. The queries call Settle first, so the canvas brings layout_ up to date before it
 * is read. Drawing goes another way: AddRect takes a layout already made and appends quads to a
 * draw list. Moves end in SetPosition, which writes the object's local transform and keeps its z.
 */
#include "engine/ui2d/Widget.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/FocusNavigator.h"

namespace engine::ui2d {
namespace {
glm::vec2 Rotate(glm::vec2 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

glm::vec2 WidgetLayout::LocalToScreen(glm::vec2 local) const {
    return origin + Rotate(local * scale, rotation);
}

// Undoes LocalToScreen in reverse order: origin, rotation, scale. An axis scaled to 0 gives 0
// instead of dividing by zero. With origin (100, 50), scale 2 and no rotation, (120, 50) becomes
// (10, 0).
glm::vec2 WidgetLayout::ScreenToLocal(glm::vec2 screen) const {
    glm::vec2 d = Rotate(screen - origin, -rotation);
    return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
}

void EmitContext::AddRect(glm::vec2 localMin, glm::vec2 localMax, glm::vec4 color, const Image* texture,
                          glm::vec2 uvMin, glm::vec2 uvMax) {
    if (color.a <= 0.0f) return;
    Quad2D q;
    // The corners are scaled but not turned; the quad carries the rotation and its pivot
    // separately. At origin 100 and scale -1, x from 0 to 10 gives 100 and 90, swapped below to 90
    // and 100.
    glm::vec2 a = layout_.origin + localMin * layout_.scale;
    glm::vec2 b = layout_.origin + localMax * layout_.scale;
    // A negative scale mirrors the rectangle; the texture mirrors with it.
    if (a.x > b.x) std::swap(a.x, b.x), std::swap(uvMin.x, uvMax.x);
    if (a.y > b.y) std::swap(a.y, b.y), std::swap(uvMin.y, uvMax.y);
    if (b.x - a.x <= 0.0f || b.y - a.y <= 0.0f) return;
    q.min = a;
    q.max = b;
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = color;
    q.texture = texture;
    q.rotation = layout_.rotation;
    q.pivot = layout_.origin;
    q.clip = layout_.clip;
    list_.quads.push_back(q);
}

Widget::~Widget() {
    FocusNavigator::Forget(this);
}

void Widget::SetAnchor(Anchor anchor, glm::vec2 offset) {
    // Indexed by the Anchor value, so the rows must keep the enum's order; y = 1 is the top.
    // Stretch has no row and must branch off before the lookup.
    static const glm::vec2 kPoints[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                        {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    if (anchor == Anchor::Stretch) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        size = {0, 0};
    } else {
        anchorMin = anchorMax = pivot = kPoints[static_cast<int>(anchor)];
    }
    SetPosition(offset);
}

glm::vec2 Widget::position() const {
    return glm::vec2(transform().localPosition());
}
void Widget::SetPosition(glm::vec2 p) {
    glm::vec3 cur = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, cur.z});
}

void Widget::Settle() const {
    if (Canvas* c = canvas()) c->EnsureLayout();
}

glm::vec4 Widget::screenRect() const {
    Settle();
    glm::vec2 c[4] = {layout_.LocalToScreen(layout_.rectMin), layout_.LocalToScreen(layout_.rectMax),
                      layout_.LocalToScreen({layout_.rectMin.x, layout_.rectMax.y}),
                      layout_.LocalToScreen({layout_.rectMax.x, layout_.rectMin.y})};
    // A rotated rectangle can have its extremes at any corner, so all four are compared.
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 Widget::screenCenter() const {
    Settle();
    return layout_.LocalToScreen((layout_.rectMin + layout_.rectMax) * 0.5f);
}

bool Widget::ContainsScreenPoint(glm::vec2 p) const {
    Settle();
    if (!layout_.valid) return false;
    const glm::vec4& c = layout_.clip;
    if (c.z > 0.0f && (p.x < c.x || p.y < c.y || p.x > c.x + c.z || p.y > c.y + c.w)) return false;
    // Testing in local units fits a rotated widget exactly, where screenRect would also take in
    // the empty corners.
    glm::vec2 l = layout_.ScreenToLocal(p);
    glm::vec2 lo = glm::min(layout_.rectMin, layout_.rectMax),
              hi = glm::max(layout_.rectMin, layout_.rectMax);
    return l.x >= lo.x && l.y >= lo.y && l.x <= hi.x && l.y <= hi.y;
}

void Widget::SetScreenPosition(glm::vec2 screenPoint) {
    Settle();
    if (!layout_.valid) return;
    // Both points pass through the parent's mapping, so its origin cancels out and the difference
    // is in parent units. Under an unrotated parent of scale 2, a move of 20 pixels adds 10.
    glm::vec2 delta = parentLayout_.ScreenToLocal(screenPoint) - parentLayout_.ScreenToLocal(layout_.origin);
    SetPosition(position() + delta);
    // Lets a second call before the next layout measure from the new place.
    layout_.origin = screenPoint;
}

void Widget::SetScreenPositionAtLayout(glm::vec2 screenPoint) {
    placeAt_ = screenPoint;
    placePending_ = true;
    if (Canvas* c = canvas()) c->placementsPending_ = true;
}

Canvas* Widget::canvas() const {
    // The canvas that laid it out, while no hierarchy changed since; else the nearest one above.
    if (link_ && link_->canvas && linkedAt_ == Transform::structureVersion()) return link_->canvas;
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine::ui2d
