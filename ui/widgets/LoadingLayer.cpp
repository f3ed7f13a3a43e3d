/*
 * Runs one linear alpha fade at a time, driven by Update from the state that FadeFromTo stores.
 */
#include "ui/widgets/LoadingLayer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui2d/Widget.h"

void LoadingLayer::FadeFromTo(float fromAlpha, float toAlpha, std::function<void()> done, bool deactivate) {
    from = fromAlpha;
    to = toAlpha;
    onDone = std::move(done);
    deactivateWhenDone = deactivate;
    time = 0.0f;
    gameObject().SetActive(true);
    if (background) background->alpha = from;
}

void LoadingLayer::Update() {
    // Real time: the curtain also runs while a match is paused.
    time += engine::Time::unscaledDeltaTime();
    const float f = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
    if (background) background->alpha = from + (to - from) * f;
    if (time < duration) return;
    if (deactivateWhenDone) gameObject().SetActive(false);
    // The callback is moved out and cleared first, so one that starts a new fade keeps its own
    // callback; hiding earlier lets that fade show the object again.
    std::function<void()> done = std::move(onDone);
    onDone = nullptr;
    if (done) done();
}
