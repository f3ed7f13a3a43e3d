#pragma once
// A floating label that points at a spot of the 3D scene (a fixed point or a moving object), hanging
// beside it on the side facing the screen's centre, shown until hidden or for a given time.
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Text.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace engine::ui2d {
class Label;
}

class UINotification : public engine::Component {
public:
    engine::ui2d::Label* text = nullptr;
    // The scene camera; the main camera when not set.
    engine::Camera* camera = nullptr;
    glm::vec3 worldPos{0.0f};
    engine::Transform* tracked = nullptr;
    glm::vec3 worldDisplace{0.0f};
    float duration = 0.0f;  // 0 or less: until hidden
    // Reference units kept free at the top of the screen (a comment shown there): the label is
    // lowered below them as it would be below the screen's top.
    float topMargin = 0.0f;
    float showTime = 0.0f;

    void ShowOnWorld(glm::vec3 worldPosition, const engine::Text& message);
    void ShowOnTransform(engine::Transform* target, glm::vec3 displace, const engine::Text& message,
                         float seconds);
    void Hide();

    void LateUpdate() override;

private:
    void Show(const engine::Text& message);
    void Place();
};
