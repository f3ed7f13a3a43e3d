#pragma once
// A button that reports its clicks to code through an event rather than through a screen action.
#include "engine/Event.h"
#include "engine/ui2d/Button.h"

class UIDelegateButton : public engine::ui2d::Button {
public:
    engine::Event<> onClickDelegate;

    void OnPointerDown(glm::vec2 p) override;
    void Click() override;
};
