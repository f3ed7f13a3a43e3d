#pragma once
// The privacy consent screen of the first scene, asked once per installation: the stored
// preference "YinSi" = 1 records the consent, and the start screen follows.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class YinSi : public engine::Component {
public:
    static inline const std::string kPreferenceKey = "YinSi";
    static constexpr float kDelayBeforeNext = 2.0f;

    void Accept();
    void Refuse();
    void Next();

    void Awake() override;
    void Start() override;

private:
    bool accepted_ = false;
};

// A button of the consent screen that swaps its own panel for another one (the policy text).
class Ys : public engine::Component {
public:
    engine::GameObject* canvas = nullptr;
    void OnClick();
};
