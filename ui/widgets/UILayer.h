#pragma once
// Base of the full screens kept on the navigation stack: knows whether it is the entered screen and
// lets the back key pop the stack while it is.
#include "engine/Component.h"

class UILayer : public engine::Component {
public:
    bool escActivatesPop = true;
    bool isEntered = false;

    // Screens that add their own per-frame work call this first.
    void Update() override;
    virtual void OnEnter() { isEntered = true; }
    virtual void OnLeave() { isEntered = false; }
};
