/*
 * Turns the time left until the swipe's best moment into the ring's size, colour and alpha, and
 * puts it over the ball's screen point. Show is meant to be called repeatedly, as it keeps no time
 * of its own and hides the ring outside its time window.
 */
#include "match/UISwipeCue.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Sprite.h"
#include "match/SwipeCue.h"

void UISwipeCue::Show(float secondsLeft, const engine::Camera& camera, const glm::vec3& ball,
                      const glm::vec4& momentColor) {
    if (!ring) return;
    engine::GameObject& go = ring->gameObject();
    // It fades in a quarter second before it starts closing, and out a quarter second after.
    constexpr float kFade = 0.25f;
    engine::ui2d::Canvas* canvas = ring->canvas();
    const glm::vec3 p = canvas ? camera.WorldToScreenPoint(ball, canvas->screenSize()) : glm::vec3(0.0f);
    // A depth of zero or less means the ball is not in front of the camera.
    if (!canvas || p.z <= 0.0f || secondsLeft > swipe_cue::kLead + kFade || secondsLeft < -kFade) {
        Hide();
        return;
    }
    if (!go.activeSelf()) go.SetActive(true);
    if (!ring->layout().valid) canvas->LayoutNow();
    const float closing = std::clamp(secondsLeft / swipe_cue::kLead, 0.0f, 1.0f);
    // Halfway through the lead the size is 30 + 140 * 0.5 = 100.
    ring->size = glm::vec2(kClosed + (kWidest - kClosed) * closing);
    if (secondsLeft > 0.0f) {
        ring->color = {1.0f, 1.0f, 1.0f, 1.0f};
        ring->alpha = std::clamp((swipe_cue::kLead + kFade - secondsLeft) / kFade, 0.0f, 1.0f);
    } else {
        ring->color = momentColor;
        ring->alpha = std::clamp(1.0f + secondsLeft / kFade, 0.0f, 1.0f);
    }
    ring->SetScreenPosition(glm::vec2(p));
}

void UISwipeCue::Hide() {
    if (ring && ring->gameObject().activeSelf()) ring->gameObject().SetActive(false);
}
