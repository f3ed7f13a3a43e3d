#pragma once
// The loading curtain: fades its background's alpha between two values on real time, then
// optionally hides itself and calls back once.
#include <functional>

#include "engine/Component.h"

namespace engine::ui2d {
class Widget;
}

class LoadingLayer : public engine::Component {
public:
    engine::ui2d::Widget* background = nullptr;
    float duration = 0.1f;
    float from = 1.0f;
    float to = 0.0f;
    float time = 0.0f;
    bool deactivateWhenDone = true;
    std::function<void()> onDone;

    // A new fade replaces a running one; the replaced callback is never called.
    void FadeFromTo(float fromAlpha, float toAlpha, std::function<void()> done, bool deactivate);
    void Update() override;
};
