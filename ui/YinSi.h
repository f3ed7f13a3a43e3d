#pragma once
// The privacy consent screen of the first scene, asked once per installation: the stored
// preference "YinSi" = 1 records the consent, and the start screen follows.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace engine {
class GameObject;
}

class YinSi : public engine::Component {
public:
    static inline const std::string kPreferenceKey = "YinSi";
    static constexpr float kDelayBeforeNext = 2.0f;
    // Said before the game quits on "不同意", so the player knows why it closes.
    static inline const engine::Text kFarewell =
        engine::tr("没有你的同意，游戏无法继续。感谢你的关注，再见！");
    static constexpr float kFarewellSeconds = 2.5f;
    // The consent panel's words and buttons give way to the farewell (set by the scene).
    engine::GameObject* farewell = nullptr;

    void Accept();
    void Refuse();
    void Next();

    void Awake() override;
    void Start() override;

private:
    engine::Routine QuitAfter(float seconds);
    bool accepted_ = false;
    bool refused_ = false;
};

// A button of the consent screen that swaps its own panel for another one (the policy text).
class Ys : public engine::Component {
public:
    engine::GameObject* canvas = nullptr;
    void OnClick();
};
