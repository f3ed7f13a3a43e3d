#pragma once
// The debug overlay of the game, switched off: it hides itself as soon as it exists.
#include <string>

#include "engine/Component.h"

class RVDebug : public engine::Component {
public:
    static RVDebug* instance;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    static void BeginMemory(const std::string&) {}
    static void EndMemory() {}
};
