#pragma once
// The start screen's play button: breathes between two scales and opens the menus when pressed.
#include <glm/glm.hpp>

#include "engine/Component.h"

class StartGame : public engine::Component {
public:
    float animationTime = 1.0f;
    glm::vec3 from{1.0f};
    glm::vec3 to{1.25f};
    float lastTime = 0.0f;

    void startGame();
    void Hide();
    void Update() override;
};
