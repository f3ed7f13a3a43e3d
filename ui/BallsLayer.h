#pragma once
// A plain menu screen whose header shows the player's balls, kept current while it is shown.
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Label;
}

class BallsLayer : public UILayer {
public:
    engine::ui2d::Label* ballsLabel = nullptr;
    void OnEnter() override;
    void Update() override;
};
