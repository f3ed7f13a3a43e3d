#include "match/UITimingSlider.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/Tween.h"

namespace {

// The thumb is anchored at the bar's centre, so the edges are half the bar's size away; local y
// grows upwards.
void PlaceThumb(engine::ui2d::Sprite* thumb, const engine::ui2d::Sprite* bar, bool vertical, float t) {
    glm::vec2 half = bar->size * 0.5f;
    glm::vec2 p = thumb->position();
    if (vertical)
        p.y = glm::mix(-half.y, half.y, t);
    else
        p.x = glm::mix(-half.x, half.x, t);
    thumb->SetPosition(p);
}

void Pop(engine::ui2d::Sprite* thumb) {
    thumb->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    engine::ui2d::TweenScale::Begin(&thumb->gameObject(), 0.1f, {1.0f, 1.0f, 1.0f});
}

}  // namespace

void UITimingSlider::SetPosition(float val) {
    if (!thumb || !bck) return;
    val = std::clamp(val, -1.0f, 1.0f);
    // A vertical bar is flipped, so -1 lands at the top. On a horizontal bar 200 wide, -0.5 gives
    // 0.25 and x = -50.
    PlaceThumb(thumb, bck, vertical, vertical ? (1.0f - val) / 2.0f : (val + 1.0f) / 2.0f);
    Pop(thumb);
}

void UIVertTimingSlider::SetPosition(float val, bool animation) {
    if (!thumb || !slider) return;
    val = std::clamp(val, -1.0f, 1.0f);
    PlaceThumb(thumb, slider, true, (val + 1.0f) / 2.0f);
    if (animation) {
        Pop(thumb);
    } else {
        // A pop still running would go on changing the scale, so it is stopped before the size is
        // reset.
        if (auto* tween = thumb->gameObject().GetComponent<engine::ui2d::TweenScale>())
            tween->SetEnabled(false);
        thumb->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void UIVertTimingSlider::SetZones(float best, float good) {
    if (!slider) return;
    const float length = slider->size.y;
    auto band = [length](engine::ui2d::Sprite* zone, float half) {
        if (zone) zone->size.y = std::clamp(half, 0.0f, 1.0f) * length;
    };
    band(bestZone, best);
    band(goodZone, good);
}

void UIVertTimingSlider::ShowBeside(float value, float best, float good, const engine::Camera& camera,
                                    const glm::vec3& beside) {
    if (!slider) return;
    engine::ui2d::Sprite* bar = slider;
    engine::GameObject& go = bar->gameObject();
    if (!go.activeSelf()) go.SetActive(true);
    SetZones(best, good);
    SetPosition(value, false);
    engine::ui2d::Canvas* canvas = bar->canvas();
    if (!canvas) return;

    // The camera is read now, as this frame shows the court; the bar moves there when the display
    // is next laid out, so a match nobody draws lays nothing out for it.
    const glm::ivec2 screen = canvas->screenSize();
    // The point, and a metre above it for the picture's up there: the bar stands the way the
    // player does, also in halves turned for a tablet lying flat.
    const glm::vec3 world[2] = {beside, beside + glm::vec3(0.0f, 1.0f, 0.0f)};
    glm::vec3 shown[2];
    camera.WorldToScreenPoints(world, shown, screen);
    const glm::vec3 p = shown[0], q = shown[1];
    if (p.z <= 0.0f) return;  // behind the camera: nowhere to hang it
    glm::vec2 up = glm::vec2(q) - glm::vec2(p);
    up = glm::length(up) > 1e-3f ? glm::normalize(up) : glm::vec2(0.0f, 1.0f);
    const glm::vec2 right{up.y, -up.x};
    const float scale = canvas->scaleFactor();
    const glm::vec2 size = bar->size * scale;
    const glm::vec4 view = camera.pixelRect(screen);
    const glm::vec2 centre{view.x + view.z * 0.5f, view.y + view.w * 0.5f};
    // Beside the point, towards the middle of the view, a bar's width between them.
    const float side = glm::dot(glm::vec2(p) - centre, right) > 0.0f ? -1.0f : 1.0f;
    glm::vec2 foot = glm::vec2(p) + right * side * 1.5f * size.x;
    // Lowered until its top (caption included) stays in the view.
    const float top = glm::dot(foot - centre, up) + size.y + 40.0f * scale;
    const float room = 0.5f * std::abs(glm::dot(glm::vec2(view.z, view.w), glm::abs(up)));
    if (top > room) foot -= up * (top - room);
    const float degrees = glm::degrees(std::atan2(up.y, up.x)) - 90.0f;
    go.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    bar->SetScreenPositionAtLayout(foot);
}
