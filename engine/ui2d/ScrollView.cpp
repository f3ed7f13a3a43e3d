/*
 * Scrolling moves the content's position while the view's own rectangle stays put. Drag events
 * move the content directly and leave a velocity behind; Update, which stands aside during a drag,
 * then either follows a running spring to `target_` or plays out the momentum and checks the
 * bounds. The methods that bring a child somewhere call Relayout, measure the child in the view's
 * local units and hand the new position to SpringTo, which locks the axes that do not scroll.
 */
#include "engine/ui2d/ScrollView.h"

#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "engine/ui2d/Canvas.h"

namespace engine::ui2d {

// Screen rectangles come from the last layout pass, so a content position set since then would
// give stale measurements. Does nothing while the view has no canvas.
void ScrollView::Relayout() {
    if (Canvas* c = View() ? View()->canvas() : nullptr) c->LayoutNow();
}

// Converting two points and subtracting them cancels the view's position, so only the change of
// scale between screen and local units remains in the result.
glm::vec2 ScrollView::ToViewDelta(glm::vec2 d) const {
    const WidgetLayout& l = View()->layout();
    return l.ScreenToLocal(l.origin + d) - l.ScreenToLocal(l.origin);
}

bool ScrollView::ContentBounds(glm::vec4& out) {
    Widget* view = View();
    Canvas* canvas = view ? view->canvas() : nullptr;
    if (!canvas || !content) return false;
    const WidgetLayout& vl = view->layout();
    // Starts inside out, so the first widget measured replaces both corners. If none is measured,
    // `out` is left untouched and the result is false.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    for (Widget* w : canvas->widgets()) {
        if (w != content && !w->transform().IsChildOf(&content->transform())) continue;
        // A content widget without a size is a mere group; counting its point would stretch the
        // bounds to a place where nothing is drawn.
        if (w == content && content->rectSize() == glm::vec2(0.0f)) continue;
        glm::vec4 r = w->screenRect();
        glm::vec2 a = vl.ScreenToLocal({r.x, r.y}), b = vl.ScreenToLocal({r.x + r.z, r.y + r.w});
        lo = glm::min(lo, glm::min(a, b));
        hi = glm::max(hi, glm::max(a, b));
        any = true;
    }
    if (any) out = {lo.x, lo.y, hi.x, hi.y};
    return any;
}

// How far the content must move so it covers the view (or, when smaller, starts at its top-left).
glm::vec2 ScrollView::ConstrainOffset() {
    glm::vec4 b;
    if (!View() || !ContentBounds(b)) return glm::vec2(0.0f);
    const WidgetLayout& vl = View()->layout();
    glm::vec2 off{0.0f};
    float vx0 = vl.rectMin.x, vx1 = vl.rectMax.x, vy0 = vl.rectMin.y, vy1 = vl.rectMax.y;
    // With a view from 0 to 100, content from 20 to 220 moves by -20 and content from -150 to 50
    // moves by +50. Content wider than the view can leave a gap on one side only, so one
    // correction is enough.
    if (b.z - b.x <= vx1 - vx0)
        off.x = vx0 - b.x;
    else if (b.x > vx0)
        off.x = vx0 - b.x;
    else if (b.z < vx1)
        off.x = vx1 - b.z;
    // Local y grows upwards, so content that is too short is held by its top edge, `b.w` against
    // `vy1`, and the top is also checked before the bottom.
    if (b.w - b.y <= vy1 - vy0)
        off.y = vy1 - b.w;
    else if (b.w < vy1)
        off.y = vy1 - b.w;
    else if (b.y > vy0)
        off.y = vy0 - b.y;
    return off * Axes();
}

void ScrollView::SpringTo(glm::vec2 p, float strength) {
    if (!content) return;
    glm::vec2 cur = content->position();
    glm::vec2 axes = Axes();
    // A locked axis gets its current position as its target, so callers may pass a full 2D
    // position. The velocity is cleared below so that old momentum does not resume once the spring
    // ends.
    target_ = cur + (p - cur) * axes;
    strength_ = strength;
    springing_ = true;
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::CenterOn(Widget* target) {
    if (!content || !target || !View()) return;
    Relayout();
    const WidgetLayout& vl = View()->layout();
    glm::vec2 viewCentre = (vl.rectMin + vl.rectMax) * 0.5f;
    glm::vec2 targetCentre = vl.ScreenToLocal(target->screenCenter());
    SpringTo(content->position() + (viewCentre - targetCentre), springStrength);
    // Set before the event so that a listener reading centeredObject() sees the new choice. The
    // event marks the start of the move; the arrival is told by `onSpringFinished`.
    centered_ = &target->gameObject();
    onCenter.Raise(centered_);
}

void ScrollView::AlignToLeft(Widget* target, float padding) {
    if (!content || !target || !View()) return;
    Relayout();
    const WidgetLayout& vl = View()->layout();
    glm::vec4 r = target->screenRect();
    glm::vec2 corner = vl.ScreenToLocal({r.x, r.y});
    SpringTo(content->position() + (vl.rectMin + glm::vec2(padding) - corner), springStrength);
}

void ScrollView::AlignToTop(Widget* target, float padding) {
    if (!content || !target || !View()) return;
    Relayout();
    const WidgetLayout& vl = View()->layout();
    glm::vec4 r = target->screenRect();
    glm::vec2 corner = vl.ScreenToLocal({r.x, r.y + r.w});
    glm::vec2 viewTopLeft{vl.rectMin.x, vl.rectMax.y};
    SpringTo(content->position() + (viewTopLeft + glm::vec2(0.0f, padding) - corner), springStrength);
}

void ScrollView::ScrollIntoView(Widget* target) {
    if (!content || !target || !View() || !target->transform().IsChildOf(&content->transform())) return;
    if (centerOnDragEnd) {
        // Climbs from the focused widget to the direct child of the content that holds it, the
        // same level NearestChild chooses from.
        Transform* row = &target->transform();
        while (row->parent() && row->parent() != &content->transform()) row = row->parent();
        if (Widget* w = row->gameObject().GetComponent<Widget>()) CenterOn(w);
        return;
    }
    Relayout();
    const WidgetLayout& vl = View()->layout();
    const glm::vec4 r = target->screenRect();
    const glm::vec2 a = vl.ScreenToLocal({r.x, r.y}), b = vl.ScreenToLocal({r.x + r.z, r.y + r.w});
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    constexpr float kMargin = 12.0f;
    glm::vec2 shift{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float v0 = vl.rectMin[axis] + kMargin, v1 = vl.rectMax[axis] - kMargin;
        // A widget larger than the space between the margins cannot be shown whole and is centred
        // instead. Otherwise it moves by the overlap: in a view from 0 to 300 the space is 12 to
        // 288, so a widget ending at 320 shifts by -32.
        if (hi[axis] - lo[axis] > v1 - v0)
            shift[axis] = (v0 + v1 - lo[axis] - hi[axis]) * 0.5f;
        else if (lo[axis] < v0)
            shift[axis] = v0 - lo[axis];
        else if (hi[axis] > v1)
            shift[axis] = v1 - hi[axis];
    }
    if (glm::length(shift * Axes()) > 0.5f) SpringTo(content->position() + shift, springStrength);
}

Widget* ScrollView::NearestChild() {
    if (!content || !View()) return nullptr;
    Relayout();
    const WidgetLayout& vl = View()->layout();
    glm::vec2 centre = (vl.rectMin + vl.rectMax) * 0.5f;
    Widget* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (Transform* t : content->transform().children()) {
        if (!t->gameObject().activeInHierarchy()) continue;
        Widget* w = t->gameObject().GetComponent<Widget>();
        if (!w) continue;
        // Distance counts only along the scrolling axes, so a child set off sideways in a vertical
        // list is not put at a disadvantage. Squared lengths are enough for comparing.
        glm::vec2 d = (vl.ScreenToLocal(w->screenCenter()) - centre) * Axes();
        float dist = glm::dot(d, d);
        if (dist < bestDist) bestDist = dist, best = w;
    }
    return best;
}

void ScrollView::OnDragBegin(glm::vec2) {
    dragging_ = true;
    // A drag takes over from a running spring, and `onSpringFinished` is not raised for the move
    // it cuts short.
    springing_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollView::OnDrag(glm::vec2 screenDelta) {
    if (!content || !View()) return;
    glm::vec2 d = ToViewDelta(screenDelta) * Axes();
    content->SetPosition(content->position() + d);
    // The floor keeps a very short or zero frame time from turning a small movement into a huge
    // velocity.
    float dt = std::max(Time::unscaledDeltaTime(), 1.0f / 240.0f);
    // Averaging smooths uneven input: 10 units in 0.02 s are 500 units per second, so from rest
    // the velocity becomes 250, then 375 if the next frame is the same.
    velocity_ = glm::mix(velocity_, d / dt, 0.5f);
}

void ScrollView::OnDragEnd() {
    dragging_ = false;
    if (centerOnDragEnd) {
        velocity_ = glm::vec2(0.0f);
        if (Widget* w = NearestChild()) CenterOn(w);
    }
}

void ScrollView::Update() {
    if (!content || dragging_) return;
    float dt = Time::unscaledDeltaTime();
    if (springing_) {
        glm::vec2 p = content->position();
        // The exponential makes the speed independent of the frame rate: at strength 8 and 1/60 s
        // about 12.5% of the remaining way is covered. It never quite arrives, hence the snap
        // below half a unit.
        p += (target_ - p) * (1.0f - std::exp(-strength_ * dt));
        if (glm::length(target_ - p) < 0.5f) {
            p = target_;
            springing_ = false;
        }
        content->SetPosition(p);
        // Raised last, with the content in place and `springing_` cleared, so a listener may start
        // the next spring from here.
        if (!springing_) onSpringFinished.Raise();
        return;
    }
    if (glm::length(velocity_) > 1.0f) {
        content->SetPosition(content->position() + velocity_ * dt);
        velocity_ *= std::exp(-momentumDecay * dt);
    } else {
        velocity_ = glm::vec2(0.0f);
    }
    // Runs on idle frames too, so content that changes size is also brought back. A centring view
    // is left out because its first or last child, once centred, may rightly leave a gap at the
    // edge.
    if (restrictWithinBounds && !centerOnDragEnd) {
        Relayout();
        glm::vec2 off = ConstrainOffset();
        if (glm::length(off) > 0.5f) {
            velocity_ = glm::vec2(0.0f);
            SpringTo(content->position() + off, 13.0f);
        }
    }
}

}  // namespace engine::ui2d
