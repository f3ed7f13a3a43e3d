#include "match/UITimingSlider.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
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
