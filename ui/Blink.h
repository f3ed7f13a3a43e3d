#pragma once
// Makes a widget pulse: its alpha runs back and forth between two values (hints, "tap" prompts).
#include "engine/Component.h"

namespace engine::ui2d {
class Widget;
}

class Blink : public engine::Component {
public:
    float duration = 1.0f;
    float startAlpha = 0.5f;
    float endAplha = 1.0f;
    // The widget pulsed; the one on this object when not set.
    engine::ui2d::Widget* widget = nullptr;

    void Update() override;

private:
    float time_ = 0.0f;
    float direction_ = 1.0f;
};
