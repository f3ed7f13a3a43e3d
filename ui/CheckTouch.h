#pragma once
// The chest mini-game in front of a match or a result: tapping the chest fills a bar that drains by
// itself; at 0.2 the publisher's interstitial is asked for once, at 0.6 its rewarded video once (each
// only when its turn has come, ads/AdPacing.h), and a second later the game closes and what was
// waiting goes on.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui2d {
class Panel;
class Sprite;
}  // namespace engine::ui2d

class CheckTouch : public engine::Component {
public:
    static inline const char* kObjectName = "ChestTouch";

    static CheckTouch* Instance;
    float slider = 0.0f;
    std::function<void()> action;
    bool isAd = false;
    bool isGet = false;
    engine::ui2d::Panel* root = nullptr;
    engine::ui2d::Panel* boxBg = nullptr;
    engine::ui2d::Sprite* box = nullptr;  // the chest
    engine::ui2d::Panel* bar = nullptr;   // the slider's fill
    float origin = 0.0f, form = 0.0f, to = 0.0f, posY = 0.0f;
    float bgAngle = 0.0f;
    int touchID = -1;

    // Shows the game; `onClosed` runs once when it closes.
    static void Show(std::function<void()> onClosed);
    void TouchCheck();
    void CheckValue();
    void Close();
    bool isShown() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine CloseSoon();
    void SetSlider(float value);
};
