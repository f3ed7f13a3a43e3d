#pragma once
// One frame's drawing as plain data: for every camera (in depth order) its viewport, matrices
// and the sorted draw calls that survived layer and frustum culling. The window backend draws
// it; tests and the frame benchmark build it without a GPU.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer;

struct DrawCall {
    const Mesh* mesh = nullptr;  // null: `vertexCount` world-space triangle vertices in the frame's buffer
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    int queue = Material::kOpaqueQueue;
    float distance = 0.0f;  // from the camera, for back-to-front blending
    const Renderer* source = nullptr;
};

struct RenderPass {
    const Camera* camera = nullptr;
    glm::ivec4 viewport{0};  // pixels, origin bottom-left
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 viewUp{0.0f, 1.0f, 0.0f};  // the camera's up, in the world
    CameraClear clear = CameraClear::SolidColor;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<DrawCall> draws;  // opaque first, then blended back to front
};

struct RenderStats {
    std::size_t renderers = 0, culledByLayer = 0, culledByFrustum = 0, drawCalls = 0;
};

struct RenderFrame {
    glm::ivec2 screen{0};
    std::vector<RenderPass> passes;
    std::vector<Vertex> dynamicVertices;          // trails, sparks: rebuilt every frame
    glm::vec3 lightDirection{0.3f, -1.0f, 0.4f};  // towards where the light goes
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{1.0f};
    RenderStats stats;
};

// What a renderer sees while it emits into one camera's pass.
class RenderEmitter {
public:
    RenderEmitter(RenderFrame& frame, RenderPass& pass, const Renderer* source)
        : frame_(frame), pass_(pass), source_(source) {}
    const RenderPass& pass() const { return pass_; }
    void AddMesh(const Mesh* mesh, const Material* material, const glm::mat4& model,
                 const glm::vec4& tint = glm::vec4(1.0f));
    // Room for `count` world-space triangle vertices drawn with this material.
    std::span<Vertex> AddTriangles(std::size_t count, const Material* material, const glm::vec3& centre,
                                   const glm::vec4& tint = glm::vec4(1.0f));

private:
    RenderFrame& frame_;
    RenderPass& pass_;
    const Renderer* source_;
};

// Fills the frame from the current world; reuses the frame's storage, so a caller that keeps one
// RenderFrame allocates nothing once the scene is steady.
void BuildRenderFrame(RenderFrame& frame, glm::ivec2 screen);

}  // namespace engine
