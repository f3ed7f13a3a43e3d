#pragma once
// A scene component with an Init() hook that the creating singleton calls once.
#include "engine/Component.h"

class BehaviourInit : public engine::Component {
public:
    virtual void Init() {}
};
