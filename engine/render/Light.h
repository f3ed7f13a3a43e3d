#pragma once
// The scene's directional light (it shines along its transform's forward) and the ambient
// light that fills what it does not reach. One light is used: the first enabled one.
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    static Light* main();
};

struct RenderSettings {
    static glm::vec3 ambientLight;
};

}  // namespace engine
