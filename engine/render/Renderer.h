#pragma once
// Something that adds draw calls to a camera's pass: a mesh with a material, a trail, sparks, a
// shadow blob. The render-list builder asks each enabled renderer for its world bounds (for
// frustum culling) and then lets it emit its calls.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderEmitter;

class Renderer : public Component {
public:
    MaterialPtr material;

    void OnEnable() override;
    void OnDisable() override;
    // Enabled renderers of the current world, in the order they were enabled.
    static const std::vector<Renderer*>& All();

    // World-space bounding sphere; false when there is nothing to draw.
    virtual bool WorldBounds(glm::vec3& center, float& radius) const = 0;
    virtual void Emit(RenderEmitter& out) const = 0;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) { material = std::move(mat); }

    MeshPtr mesh;
    glm::vec4 tint{1.0f};  // per-renderer colour on a shared material

    bool WorldBounds(glm::vec3& center, float& radius) const override;
    void Emit(RenderEmitter& out) const override;
};

}  // namespace engine
