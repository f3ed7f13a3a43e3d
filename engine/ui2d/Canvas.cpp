/*
 * Flattens a tree of objects into nodes in drawing order, lays the widgets out from them, and uses
 * the resulting order_ forwards for drawing and backwards for hit tests. Update marks the layout
 * stale, and EnsureLayout remakes it once something reads it. HandlePointer merges touch and mouse
 * into down, held and up, then routes a press through Raycast and HandlerFor to a click handler
 * and a drag handler; a long enough move leaves only the latter. Handlers are remembered as raw
 * pointers, so Alive has to confirm them before a later frame uses them.
 */
#include "engine/ui2d/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/WindowSettings.h"
#include "engine/ui2d/FocusNavigator.h"
#include "engine/ui2d/PointerHandler.h"

namespace engine::ui2d {
namespace {

constexpr float kDragThreshold = 8.0f;  // pixels (at display scale 1) a press may wander and still be a click

// Clips are x, y, width and height, and a width of zero or less means no clip, so the other one is
// returned unchanged. For example {0, 0, 100, 50} and {60, 20, 100, 100} give {60, 20, 40, 30}.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    if (a.z <= 0.0f) return b;
    if (b.z <= 0.0f) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    // An empty intersection still clips everything away: keep a tiny positive width.
    return {x0, y0, std::max(x1 - x0, 1e-4f), std::max(y1 - y0, 0.0f)};
}

float TurnAboutZ(const glm::quat& q) {
    return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

}  // namespace

Canvas::Canvas() : link_(std::make_shared<CanvasLink>(CanvasLink{this})) {}

// Widgets share ownership of the link, so it can outlive the canvas; the null tells them that the
// canvas is gone.
Canvas::~Canvas() {
    link_->canvas = nullptr;
}

void Canvas::AddNodes(Transform* t) {
    // Siblings draw in order of depth, then of creation: a stable sort of the children.
    const std::size_t first = nodes_.size();
    for (Transform* c : t->children()) {
        Node n;
        n.transform = c;
        n.widget = c->gameObject().GetComponent<Widget>();
        n.depth = n.widget ? n.widget->depth : 0;
        nodes_.push_back(n);
    }
    // The siblings are copied out and nodes_ is cut back, because each one must be put in again
    // with its whole subtree directly behind it.
    std::vector<Node> kids(nodes_.begin() + static_cast<std::ptrdiff_t>(first), nodes_.end());
    nodes_.resize(first);
    std::stable_sort(kids.begin(), kids.end(),
                     [](const Node& a, const Node& b) { return a.depth < b.depth; });
    for (const Node& k : kids) {
        const std::size_t at = nodes_.size();
        nodes_.push_back(k);
        AddNodes(k.transform);
        // The node is reached by index because the recursion may have reallocated nodes_. A node
        // at 4 with two childless children gets end 7.
        nodes_[at].end = static_cast<std::uint32_t>(nodes_.size());
    }
}

void Canvas::TakeShape() {
    nodes_.clear();
    AddNodes(&transform());
    shapeVersion_ = Transform::structureVersion();
}

bool Canvas::ShapeHolds() const {
    if (shapeVersion_ != Transform::structureVersion()) return false;
    // The structure version does not stand in for depth edits, so each widget's depth is compared
    // with the one it was sorted by.
    for (const Node& n : nodes_)
        if (n.widget && n.widget->depth != n.depth) return false;
    return true;
}

void Canvas::Layout(glm::ivec2 screen) {
    lastScreen_ = glm::max(screen, glm::ivec2(1));
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    // The smaller ratio keeps the whole reference in view. A 1920x1200 screen against 1280x720
    // gives min(1.5, 1.67) = 1.5, and the root rectangle becomes 1280x800 canvas units.
    scale_ = std::min(lastScreen_.x / ref.x, lastScreen_.y / ref.y);
    if (!ShapeHolds()) TakeShape();
    order_.clear();
    // Reading a layout while laying out (a clipping widget's rectangle) must not start another.
    stale_ = false;
    placementsPending_ = false;
    WidgetLayout root;
    root.scale = glm::vec2(scale_);
    root.rectMax = glm::vec2(lastScreen_) / scale_;
    root.canvasScale = scale_;
    root.valid = true;
    LayoutNodes(0, static_cast<std::uint32_t>(nodes_.size()), root);
    ++layouts_;
}

void Canvas::EnsureLayout() {
    if (stale_ || placementsPending_ || shapeVersion_ != Transform::structureVersion())
        Layout({Input::screenWidth(), Input::screenHeight()});
}

const std::vector<Widget*>& Canvas::widgets() const {
    // Readers are const but may have to remake the layout first, so order_ is never handed out
    // from an earlier frame.
    const_cast<Canvas*>(this)->EnsureLayout();
    return order_;
}

void Canvas::LayoutNodes(std::uint32_t first, std::uint32_t end, const WidgetLayout& parent) {
    for (std::uint32_t i = first; i < end;) {
        const Node& n = nodes_[i];
        const std::uint32_t next = n.end;
        Transform* t = n.transform;
        GameObject& go = t->gameObject();
        if (!go.activeSelf() || go.destroyed()) {
            // Jumping to the node's end skips its whole subtree, so widgets below an inactive
            // object get no layout and stay out of order_.
            i = next;
            continue;
        }
        Widget* w = n.widget;
        glm::vec3 lp = t->localPosition(), ls = t->localScale();
        WidgetLayout l;
        glm::vec2 pivotLocal{lp.x, lp.y};
        if (w) {
            glm::vec2 parentSize = parent.rectMax - parent.rectMin;
            glm::vec2 aMin = parent.rectMin + w->anchorMin * parentSize;
            glm::vec2 aMax = parent.rectMin + w->anchorMax * parentSize;
            // The size is added to the span between the anchors. With both anchors at one point it
            // is the full size; anchors 0 and 1 in a parent 1280 wide with size -40 give 1240.
            glm::vec2 rectSize = aMax - aMin + w->size;
            pivotLocal += glm::mix(aMin, aMax, w->pivot);
            if (w->placePending_) {
                // As SetScreenPosition would have moved it against this layout of its parent.
                w->placePending_ = false;
                const glm::vec2 delta = parent.ScreenToLocal(w->placeAt_) -
                                        parent.ScreenToLocal(parent.LocalToScreen(pivotLocal));
                w->SetPosition(w->position() + delta);
                // SetPosition moves the transform, so the local position is read again before the
                // pivot is worked out.
                lp = t->localPosition();
                pivotLocal = glm::vec2{lp.x, lp.y} + glm::mix(aMin, aMax, w->pivot);
            }
            // The rectangle is relative to the pivot: a width of 200 with pivot 0.5 runs from -100
            // to 100, with pivot 0 from 0 to 200.
            l.rectMin = -w->pivot * rectSize;
            l.rectMax = (glm::vec2(1.0f) - w->pivot) * rectSize;
        } else {
            // A plain object groups widgets: it moves them but lends them its parent's rectangle.
            l.rectMin = parent.rectMin - pivotLocal;
            l.rectMax = parent.rectMax - pivotLocal;
        }
        l.origin = parent.LocalToScreen(pivotLocal);
        l.scale = parent.scale * glm::vec2(ls.x, ls.y);
        l.rotation = parent.rotation + TurnAboutZ(t->localRotation());
        l.alpha = parent.alpha * (w ? std::clamp(w->alpha, 0.0f, 1.0f) : 1.0f);
        l.clip = parent.clip;
        l.canvasScale = scale_;
        l.valid = true;
        // The children get a copy, so a clipping widget narrows their clip but not its own.
        WidgetLayout forChildren = l;
        if (w) {
            w->parentLayout_ = parent;
            // The layout must be stored before the clip step below, which asks this widget for its
            // screen rectangle.
            w->layout_ = l;
            if (w->link_ != link_) w->link_ = link_;
            w->linkedAt_ = shapeVersion_;
            order_.push_back(w);
            if (w->clipsChildren()) forChildren.clip = Intersect(l.clip, w->screenRect());
        }
        // The nodes from i + 1 up to next are exactly this node's subtree; the loop then goes on
        // with its next sibling.
        LayoutNodes(i + 1, next, forChildren);
        i = next;
    }
}

void Canvas::BuildOverlay(DrawList2D& list, glm::ivec2 screenSize) {
    Layout(screenSize);
    for (Widget* w : order_) {
        if (!w->enabled() || w->layout_.alpha <= 0.0f) continue;
        EmitContext ctx(list, w->layout_);
        w->Emit(ctx);
    }
}

Widget* Canvas::Raycast(glm::vec2 p) const {
    const_cast<Canvas*>(this)->EnsureLayout();
    // Walking against the drawing order makes the first hit the front-most widget.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Widget* w = *it;
        if (!w->enabled() || w->layout_.alpha <= 0.001f) continue;
        // Only a target, or a widget that handles the pointer itself, takes a hit: a button's
        // label is laid out wider than its button and would steal the neighbour's presses.
        if (!w->raycastTarget && !HasOwnHandler(*w)) continue;
        if (w->ContainsScreenPoint(p)) return w;
    }
    return nullptr;
}

bool Canvas::HasOwnHandler(const Widget& w) {
    for (auto& c : w.gameObject().components())
        if (!c->destroyed() && c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

bool Canvas::CoveredAt(glm::vec2 p) const {
    // Canvases of one order keep sharing the pointer as they always have; only a higher one
    // shields what is under it.
    const Overlay2DSource* top = Overlay2D::SourceAt(p);
    return top && top != this && top->overlayOrder() > sortOrder;
}

PointerHandler* Canvas::HandlerFor(Widget* w, bool forDrag) const {
    // The search climbs from the hit widget towards the canvas and stops before it, so pressing a
    // label finds the button around it. With forDrag, handlers that do not want drags are passed
    // over, so one press can have a click handler and a different ancestor as its drag handler.
    for (Transform* t = &w->transform(); t && t != &transform(); t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            if (c->destroyed() || !c->enabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
                if (!forDrag || h->WantsDrag()) return h;
        }
    }
    return nullptr;
}

// Only addresses are compared and h itself is never dereferenced, since it may already be
// destroyed. Handlers on objects left out of the layout, such as inactive ones, count as gone too.
bool Canvas::Alive(PointerHandler* h) const {
    if (!h) return false;
    // Handlers are remembered across frames in which nothing was laid out: only a current list
    // of widgets tells whether one still exists.
    const_cast<Canvas*>(this)->EnsureLayout();
    for (Widget* w : order_)
        for (auto& c : w->gameObject().components())
            if (!c->destroyed() && dynamic_cast<PointerHandler*>(c.get()) == h) return true;
    return false;
}

void Canvas::SetFocus(PointerHandler* h) {
    if (focused_ == h) return;
    PointerHandler* old = focused_;
    // The new focus is stored before the old handler is told, so a callback that clears or changes
    // the focus again sees the current value.
    focused_ = h;
    if (old && Alive(old)) old->OnFocusLost();
}

void Canvas::ClearFocus() {
    SetFocus(nullptr);
}

void Canvas::OnEnable() {
    stale_ = true;
    Overlay2D::Add(this);
    FocusNavigator::AddCanvas(this);
}

void Canvas::OnDisable() {
    Overlay2D::Remove(this);
    FocusNavigator::RemoveCanvas(this);
    ClearFocus();
    // Presses, drags and hovers are dropped without a callback; only the focus loss above is
    // announced.
    pressed_ = dragCandidate_ = dragging_ = hovered_ = nullptr;
}

void Canvas::Update() {
    // A new frame: whatever moved since is laid out when something next reads the layout (a
    // press to route, the overlay being drawn, a widget's rectangle asked for).
    stale_ = true;
    HandlePointer();
    FocusNavigator::instance().Tick();
}

void Canvas::HandlePointer() {
    // Handlers remembered from earlier frames may have been destroyed since.
    if (pressed_ && !Alive(pressed_)) pressed_ = nullptr;
    if (dragCandidate_ && !Alive(dragCandidate_)) dragCandidate_ = nullptr;
    if (dragging_ && !Alive(dragging_)) dragging_ = nullptr;
    if (hovered_ && !Alive(hovered_)) hovered_ = nullptr;
    if (focused_ && !Alive(focused_)) focused_ = nullptr;
    if (pressedWidget_ && std::ranges::find(widgets(), pressedWidget_) == widgets().end())
        pressedWidget_ = nullptr;

    bool down = false, held = false, up = false, canceled = false;
    glm::vec2 pos = lastPos_;
    const auto& touches = Input::touches();
    const Touch* touch = nullptr;
    for (const Touch& t : touches)
        if ((finger_ >= 0 && t.fingerId == finger_) || (finger_ < 0 && t.phase == TouchPhase::Began)) {
            touch = &t;
            break;
        }
    if (touch) {
        pos = touch->position;
        // This has to be read before finger_ is set on the next line, as a press is new only while
        // no finger was tracked.
        down = finger_ < 0;
        finger_ = touch->fingerId;
        held = touch->phase == TouchPhase::Moved || touch->phase == TouchPhase::Stationary ||
               touch->phase == TouchPhase::Began;
        up = touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
        canceled = touch->phase == TouchPhase::Canceled;
        if (up) finger_ = -1;
    } else if (finger_ >= 0) {
        // Treating this as a canceled release ends the drag or press at the last known position
        // without a click.
        up = canceled = true;  // the finger vanished without an end
        finger_ = -1;
    } else if (Input::mousePresent()) {
        pos = Input::mousePosition();
        down = Input::GetMouseButtonDown(0) && !mouseHeld_;
        held = Input::GetMouseButton(0);
        // A button found up without a release event also ends the press, so a missed event cannot
        // leave it stuck.
        up = (Input::GetMouseButtonUp(0) || !held) && mouseHeld_;
        mouseHeld_ = held && !up;
        // If the button went down and up within one frame, held is already false here. Keeping
        // mouseHeld_ set makes the next frame report the release, and the click still arrives.
        if (down) mouseHeld_ = true;
        PointerHandler* hover = nullptr;
        // Hover is looked up only with the button up, so a press first takes the hover away and a
        // release restores it in the same frame.
        if (!held && !CoveredAt(pos))
            if (Widget* w = Raycast(pos)) hover = HandlerFor(w, false);
        if (hover != hovered_) {
            if (hovered_) hovered_->OnHover(false);
            hovered_ = hover;
            if (hovered_) hovered_->OnHover(true);
        }
    }

    if (down) {
        Widget* hit = CoveredAt(pos) ? nullptr : Raycast(pos);
        pressedWidget_ = hit;
        pressed_ = hit ? HandlerFor(hit, false) : nullptr;
        dragCandidate_ = hit ? HandlerFor(hit, true) : nullptr;
        dragging_ = nullptr;
        pressPos_ = lastPos_ = pos;
        // A press on anything that does not take focus drops the focus at once; a handler that
        // does take it receives it only after a completed click.
        if (!pressed_ || !pressed_->TakesFocus()) SetFocus(nullptr);
        if (pressed_) pressed_->OnPointerDown(pos);
        if (up) {
            // Pressed and released within one frame (a quick tap in a slow frame).
        } else {
            return;
        }
    }
    if (held && !up) {
        // The threshold grows with the display: 8 pixels at scale 1, 16 at scale 2.
        if (!dragging_ && dragCandidate_ &&
            glm::length(pos - pressPos_) > kDragThreshold * WindowSettings::displayScale()) {
            dragging_ = dragCandidate_;
            // Once a drag begins, the pressed handler is released as not over its widget and
            // forgotten, so lifting the pointer later raises no click.
            if (pressed_) pressed_->OnPointerUp(pos, false);
            pressed_ = nullptr;
            dragging_->OnDragBegin(pressPos_);
            // The first step covers all movement since the press, so none is lost to the
            // threshold. A press at 100 moved to 112 sends 12, and going on to 115 sends 3.
            dragging_->OnDrag(pos - pressPos_);
        } else if (dragging_ && pos != lastPos_) {
            dragging_->OnDrag(pos - lastPos_);
        }
        lastPos_ = pos;
        return;
    }
    if (up) {
        if (dragging_) {
            // Movement that arrives together with the release is delivered before the drag ends.
            if (pos != lastPos_) dragging_->OnDrag(pos - lastPos_);
            dragging_->OnDragEnd();
        }
        if (pressed_) {
            bool over = false;
            Widget* w = !canceled && pressedWidget_ ? Raycast(pos) : nullptr;
            // The release counts when it lands on the pressed widget or on something inside it. A
            // canceled press skips the raycast, so the handler gets its OnPointerUp but no click.
            over = w && (w == pressedWidget_ || w->transform().IsChildOf(&pressedWidget_->transform()));
            PointerHandler* h = pressed_;
            // The press is cleared before the callbacks, so code they run finds none in progress.
            pressed_ = nullptr;
            h->OnPointerUp(pos, over);
            if (over) {
                // Focus moves before the click is raised, so the click's own code may change it
                // again.
                if (h->TakesFocus()) SetFocus(h);
                h->OnClick();
            }
        }
        dragging_ = dragCandidate_ = nullptr;
        pressedWidget_ = nullptr;
        lastPos_ = pos;
    }
}

}  // namespace engine::ui2d
