#pragma once
// A hint that slides back and forth onto a target object and pulses a ring there each time it
// arrives. The widget toolkit draws `pointer`; here are the values it draws.
#include <glm/glm.hpp>

#include "engine/Component.h"

class PointTo : public engine::Component {
public:
    // The ring widget on the target.
    struct Pointer {
        bool active = false;
        glm::vec3 position{0.0f};
        glm::vec3 scale{1.0f};
        float alpha = 0.0f;
    };
    static constexpr float kRingTime = 0.5f;

    Pointer pointer;
    engine::Transform* pointToTransform = nullptr;
    glm::vec3 displaceWorld{0.0f};
    float time = 0.0f;
    int direction = 1;

    void StartPointing(engine::Transform* pointTo, const glm::vec3& displace);
    void Hide();
    void Update() override;

private:
    void Place();
    engine::Routine Ring();
    engine::RoutineId ring_ = 0;
};
