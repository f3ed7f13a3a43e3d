#pragma once
// A soft dark disc on the ground under an object (the ball, a player): cheap, and it tells the
// eye how high the ball is. It shrinks and fades as the object rises.
#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class BlobShadow : public Renderer {
public:
    float groundY = 0.0f;
    float radius = 0.4f;
    float maxHeight = 4.0f;  // no shadow above this height over the ground
    float opacity = 0.45f;
    // The shadow follows this transform (default: its own).
    const Transform* target = nullptr;

    BlobShadow();
    // Size and alpha at a height over the ground; zero alpha means no shadow.
    float RadiusAt(float height) const;
    float AlphaAt(float height) const;

    bool WorldBounds(glm::vec3& center, float& radius) const override;
    void Emit(RenderEmitter& out) const override;

private:
    MeshPtr disc_;
};

}  // namespace engine
