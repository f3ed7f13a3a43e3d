#pragma once
// On the result dialog: hides the picture it fades from and writes the player's experience.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui2d {
class Label;
}

class CrossFade : public engine::Component {
public:
    engine::GameObject* fadeIn = nullptr;
    engine::ui2d::Label* labelText = nullptr;

    void OnEnable() override;
};
