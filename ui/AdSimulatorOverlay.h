#pragma once
// The desktop ad simulator on screen, over everything and across scenes: a sample interstitial (a
// close button once its delay has passed), a sample rewarded video counting down (closing it early
// earns nothing) and the sample banner strip along the top.
#include "engine/Component.h"

namespace engine::ui2d {
class Button;
class Label;
class Panel;
}  // namespace engine::ui2d

class AdSimulatorOverlay : public engine::Component {
public:
    static inline const char* kObjectName = "AdSimulatorOverlay";
    static constexpr float kBannerHeight = 60.0f;

    // Finds or makes the overlay's object (kept across scenes).
    static AdSimulatorOverlay* Ensure();

    engine::ui2d::Panel* screen = nullptr;
    engine::ui2d::Label* title = nullptr;
    engine::ui2d::Label* countdown = nullptr;
    engine::ui2d::Button* closeButton = nullptr;
    engine::ui2d::Panel* banner = nullptr;

    void Awake() override;
    void Update() override;

private:
    void Sync();
};
