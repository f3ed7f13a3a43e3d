#pragma once
// A burst of short-lived sparks (the best-quality hit): each spark flies out from the burst
// point, falls under gravity and fades; drawn as small camera-facing quads, additively blended.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class SparkEmitter : public Renderer {
public:
    struct Spark {
        glm::vec3 position, velocity;
        float age, life;
    };

    float speed = 4.0f;
    float lifetime = 0.5f;
    float size = 0.12f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    glm::vec4 color{1.0f, 0.85f, 0.3f, 1.0f};

    SparkEmitter();
    // Directions and speeds come from the engine's random source, so a seeded run repeats.
    void Burst(int count, const glm::vec3& at);
    void Burst(int count) { Burst(count, transform().position()); }
    const std::vector<Spark>& sparks() const { return sparks_; }

    void Update() override;
    bool WorldBounds(glm::vec3& center, float& radius) const override;
    void Emit(RenderEmitter& out) const override;

private:
    std::vector<Spark> sparks_;
};

}  // namespace engine
