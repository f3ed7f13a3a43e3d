/*
 * Animates a looping hint stroke on the 2D overlay and draws a fading trail of dots behind it.
 * PointFromTo turns two world points into a screen stroke; each Update while shown advances its
 * progress, and UpdatePosition moves the hand, the stroke and the end dots and feeds the hand's
 * position to UITrailRenderer::Follow. The trail's LateUpdate then ages those points and places
 * its fixed set of sprites on them. Both run on unscaled time. Between strokes the hand clears the
 * trail by making its time negative for a moment.
 */
#include "ui/widgets/UIHand.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Sprite.h"

namespace {
constexpr float kStrokeSpeed = 0.75f;  // strokes a second of real time
constexpr int kTrailDots = 14;
constexpr float kStrokeWidth = 18.0f;

engine::ui2d::Sprite* Part(engine::Component* parent, const char* name, const char* sprite, glm::vec2 size,
                           glm::vec2 pivot, glm::vec4 color, int depth) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* s = o->AddComponent<engine::ui2d::Sprite>();
    s->SetSprite(sprite);
    s->size = size;
    s->pivot = pivot;
    s->color = color;
    s->depth = depth;
    return s;
}

// Layout must have run once before a widget can be put under a screen point.
void EnsureLaidOut(engine::ui2d::Widget* w) {
    if (!w || w->layout().valid) return;
    if (engine::ui2d::Canvas* c = w->canvas()) c->LayoutNow();
}

void PutAt(engine::ui2d::Widget* w, glm::vec2 screen) {
    if (!w) return;
    EnsureLaidOut(w);
    w->SetScreenPosition(screen);
}
}  // namespace

// --- the trail ---

void UITrailRenderer::Clear() {
    points_.clear();
    for (engine::ui2d::Sprite* d : dots)
        if (d) d->gameObject().SetActive(false);
}

void UITrailRenderer::Follow(glm::vec2 screenPoint) {
    if (time <= 0.0f) return;
    // Steps under two pixels are skipped, so a nearly still hand does not pile up points.
    if (!points_.empty() && glm::length(points_.back().pos - screenPoint) < 2.0f) return;
    points_.push_back({screenPoint, 0.0f});
}

void UITrailRenderer::LateUpdate() {
    if (time <= 0.0f) {
        Clear();
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    for (Point& p : points_) p.age += dt;
    points_.erase(
        std::remove_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age > time; }),
        points_.end());
    // The newest points get the dots; older ones fade and shrink toward the tail.
    const std::size_t n = std::min(points_.size(), dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        engine::ui2d::Sprite* d = dots[i];
        if (!d) continue;
        if (i >= n) {
            d->gameObject().SetActive(false);
            continue;
        }
        // Counts back from the newest point, skipping evenly when there are at least twice as many
        // points as dots: 30 points on 14 dots give a step of 2 and indices 29, 27, down to 3.
        // With 10 points the step is 1 and the last 4 dots are hidden.
        const Point& p = points_[points_.size() - 1 - i * std::max<std::size_t>(1, points_.size() / n)];
        // With time 0.3, a point aged 0.15 has life 0.5, so alpha 0.35 and scale 0.7.
        const float life = 1.0f - std::clamp(p.age / time, 0.0f, 1.0f);
        d->gameObject().SetActive(true);
        d->alpha = 0.7f * life;
        d->transform().SetLocalScale(glm::vec3(0.4f + 0.6f * life));
        PutAt(d, p.pos);
    }
}

// --- the hand ---

UIHand* UIHand::Build(engine::Component* parent) {
    engine::GameObject* root = engine::GameObject::Create("Hand");
    root->transform().SetParent(&parent->transform(), false);
    auto* rootWidget = root->AddComponent<engine::ui2d::Widget>();
    rootWidget->SetAnchor(engine::ui2d::Anchor::Stretch);
    rootWidget->size = glm::vec2(0.0f);
    rootWidget->depth = 50;  // over the match display's own widgets
    auto* h = root->AddComponent<UIHand>();
    const glm::vec4 white{1.0f};
    // The pivot is at the bottom middle, so raising size.y makes the stroke grow away from its
    // start.
    h->trail =
        Part(h, "HandStroke", "white", {kStrokeWidth, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.45f}, 0);
    h->startSprite = Part(h, "HandStart", "hand-dot", {34.0f, 34.0f}, {0.5f, 0.5f}, white, 1);
    h->endSprite = Part(h, "HandEnd", "hand-dot", {34.0f, 34.0f}, {0.5f, 0.5f}, {1.0f, 0.9f, 0.3f, 1.0f}, 1);
    engine::GameObject* trailObject = engine::GameObject::Create("HandTrail");
    trailObject->transform().SetParent(&root->transform(), false);
    h->trailRend = trailObject->AddComponent<UITrailRenderer>();
    for (int i = 0; i < kTrailDots; ++i)
        h->trailRend->dots.push_back(
            Part(h->trailRend, "HandTrailDot", "hand-dot", {22.0f, 22.0f}, {0.5f, 0.5f}, white, 2));
    // The fingertip is the picture's top middle: it sits on the stroke.
    h->hand = Part(h, "HandPicture", "hand", {96.0f, 120.0f}, {0.5f, 1.0f}, white, 3);
    h->Hide(true);
    return h;
}

glm::vec2 UIHand::Project(const glm::vec3& world) const {
    engine::Camera* cam = worldCamera ? worldCamera : engine::Camera::main();
    if (!cam) return glm::vec2(0.0f);
    const glm::vec3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void UIHand::PointFromTo(const glm::vec3& from, const glm::vec3& to, float radius) {
    Hide(false);
    // Fixed in screen pixels at this moment, while the origin stays a world point: later camera
    // movement shifts the stroke but does not turn or resize it.
    direction = Project(to) - Project(from);
    origin = from;
    // A quarter turn of direction with the same length, so radius is a fraction of the stroke:
    // direction (200, 0) gives (0, -200), and a radius of 0.25 bends the path by 50 pixels at its
    // middle.
    ortoDirection = {direction.y, -direction.x};
    ortoRadius = radius;
    if (trail) {
        // The stroke grows from the start toward the end: its up axis along the stroke.
        const glm::vec2 back = -direction;
        const float degrees = glm::degrees(std::atan2(back.y, back.x)) + 90.0f;
        trail->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    UpdatePosition();
}

void UIHand::Hide(bool shouldHide) {
    for (engine::ui2d::Sprite* s : {hand, trail, startSprite, endSprite})
        if (s) s->gameObject().SetActive(!shouldHide);
    if (trailRend) {
        if (shouldHide) trailRend->Clear();
        trailRend->gameObject().SetActive(!shouldHide);
    }
}

bool UIHand::isShown() const {
    return hand && hand->gameObject().activeSelf();
}

void UIHand::Update() {
    if (!isShown()) return;
    time_ += kStrokeSpeed * engine::Time::unscaledDeltaTime();
    if (time_ > 1.0f) {
        time_ = 0.0f;
        ++strokes_;
        if (onComplete) onComplete();
        if (trailRend) {
            // The jump back to the start must not draw a line across the screen.
            cachedTrailTime = trailRend->time;
            trailRend->time = -1.0f;
        }
        // Counted down at the end of UpdatePosition: 2 to 1 in this frame, so LateUpdate clears
        // the trail; 1 to 0 in the next, which restores the time after Follow has ignored that
        // frame's point. Recording resumes in the frame after that.
        setTimeAfter = 2;
    }
    UpdatePosition();
}

void UIHand::UpdatePosition() {
    const float t = time_;
    // Eases in and out: t = 0.25 gives h = 0.156, and t = 0.5 gives 0.5.
    const float h = t * t * (3.0f - 2.0f * t);
    const glm::vec2 start = Project(origin);
    const glm::vec2 end = start + direction;
    glm::vec2 at = start + (end - start) * h;
    if (ortoRadius != 0.0f) at += ortoDirection * ortoRadius * std::sin(t * glm::pi<float>());
    PutAt(hand, at);
    if (trailRend) trailRend->Follow(at);
    if (trail) {
        PutAt(trail, start);
        // The stroke's length is in screen pixels but size is in canvas units: 300 pixels at scale
        // 1.5 become 200. Read after PutAt, which asks for a layout if there was none.
        const float scale = trail->layout().canvasScale > 0.0f ? trail->layout().canvasScale : 1.0f;
        trail->size.y = glm::length(direction) * h / scale;
    }
    if (setTimeAfter >= 0) {
        --setTimeAfter;
        if (setTimeAfter == 0 && trailRend) trailRend->time = cachedTrailTime;
    }
    PutAt(endSprite, end);
    PutAt(startSprite, start);
}
