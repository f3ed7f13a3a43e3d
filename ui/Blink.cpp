/*
 * Moves a phase back and forth between 0 and 1 and maps it linearly onto the alpha.
 */
#include "ui/Blink.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui2d/Widget.h"

void Blink::Update() {
    engine::ui2d::Widget* w = widget ? widget : GetComponent<engine::ui2d::Widget>();
    // One duration covers one direction, so 1.0 gives a two-second pulse; zero or less freezes the
    // phase.
    if (duration > 0.0f) time_ += direction_ * engine::Time::deltaTime() / duration;
    if (time_ >= 1.0f) direction_ = -1.0f;
    if (time_ <= 0.0f) direction_ = 1.0f;
    time_ = std::clamp(time_, 0.0f, 1.0f);
    if (w) w->alpha = startAlpha + (endAplha - startAlpha) * time_;
}
