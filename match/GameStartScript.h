#pragma once
// The match scene's start: puts the chosen court on the table, switches on the controller of the
// mode, keeps the screen awake and counts the match in the profile.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

class GameStartScript : public engine::Component {
public:
    // The three controller objects, held switched off by the scene.
    engine::GameObject* gameMatch = nullptr;
    engine::GameObject* tutorialMatch = nullptr;
    engine::GameObject* multiplayerMatch = nullptr;
    std::vector<engine::MaterialPtr> courtMaterials;
    // Keeps the display from sleeping during the match; the window installs it.
    static inline std::function<void(bool)> keepScreenAwake;

    void Awake() override;
    // Leaving the match lets the screen sleep again.
    void OnDestroy() override;
};
