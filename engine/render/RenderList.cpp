/*
 * Turns the enabled cameras and renderers into sorted draw lists, one pass per camera with a
 * visible viewport. For each pass, renderers are filtered by layer and then by bounding sphere,
 * and the survivors emit draws through a RenderEmitter, which stamps queue, distance and source on
 * them. Sorting comes last, once the pass is complete. Passes share one buffer of dynamic
 * vertices, cleared once per frame, so draw calls refer to it by offset.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
using Planes = std::array<glm::vec4, 6>;

// Gribb-Hartmann: the frustum's planes straight from the combined matrix (normals point inwards).
Planes FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so transposing makes t[i] row i of the matrix. A point is inside when -w
    // <= x <= w, and likewise for y and z, which gives a plane for each sum and difference.
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // comparable with a radius.
    glm::mat4 t = glm::transpose(m);
    Planes p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& plane : p) plane /= glm::length(glm::vec3(plane));
    return p;
}

// A sphere is rejected only when wholly behind one plane: at distance -2, radius 3 stays and
// radius 1 goes. Near a frustum corner it may pass though out of view, which costs a draw but
// loses nothing.
bool SphereVisible(const Planes& planes, const glm::vec3& c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

void SortPass(RenderPass& pass) {
    std::sort(pass.draws.begin(), pass.draws.end(), [](const DrawCall& a, const DrawCall& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        bool blended = a.material && a.material->transparent();
        // Farthest first, since a blended surface mixes with what is already drawn behind it.
        if (blended) return a.distance > b.distance;
        // Opaque front to back: what is hidden fails the depth test before it is shaded, and on a
        // software rasteriser shading is nearly all of a frame. Equal distances keep materials
        // together and the order stable from frame to frame.
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
}
}  // namespace

void RenderEmitter::AddMesh(const Mesh* mesh, const Material* material, const glm::mat4& model,
                            const glm::vec4& tint) {
    // The draw keeps plain pointers, so mesh and material must outlive the use of the frame.
    if (!mesh || !material || mesh->indices.empty()) return;
    DrawCall d;
    d.mesh = mesh;
    d.material = material;
    d.model = model;
    d.tint = tint;
    d.queue = material->renderQueue();
    glm::vec3 centre(model * glm::vec4(mesh->boundsCenter, 1.0f));
    d.distance = glm::length(centre - pass_.eye);
    d.source = source_;
    pass_.draws.push_back(d);
}

std::span<Vertex> RenderEmitter::AddTriangles(std::size_t count, const Material* material,
                                              const glm::vec3& centre, const glm::vec4& tint) {
    if (count == 0 || !material) return {};
    DrawCall d;
    // The offset is taken before the buffer grows: with 30 vertices present and a count of 6, the
    // draw covers 30 to 35. Growing may move the buffer, so the returned span must be filled
    // before more triangles are requested.
    d.firstVertex = static_cast<std::uint32_t>(frame_.dynamicVertices.size());
    d.vertexCount = static_cast<std::uint32_t>(count);
    d.material = material;
    d.tint = tint;
    d.queue = material->renderQueue();
    d.distance = glm::length(centre - pass_.eye);
    d.source = source_;
    pass_.draws.push_back(d);
    frame_.dynamicVertices.resize(frame_.dynamicVertices.size() + count);
    return {frame_.dynamicVertices.data() + d.firstVertex, count};
}

void BuildRenderFrame(RenderFrame& frame, glm::ivec2 screen) {
    frame.screen = screen;
    frame.dynamicVertices.clear();
    frame.stats = {};
    if (Light* light = Light::main()) {
        frame.lightDirection = glm::normalize(light->transform().forward());
        frame.lightColor = light->color * light->intensity;
    } else {
        // The old direction may stay, as black light adds nothing.
        frame.lightColor = glm::vec3(0.0f);
    }
    frame.ambient = RenderSettings::ambientLight;

    std::vector<Camera*> cameras = Camera::allCameras();
    std::size_t used = 0;
    const auto& renderers = Renderer::All();
    frame.stats.renderers = renderers.size();
    for (Camera* camera : cameras) {
        glm::ivec4 viewport = camera->pixelRect(screen);
        // An empty viewport shows nothing, and its zero height would break the aspect division
        // below.
        if (viewport.z <= 0 || viewport.w <= 0) continue;
        if (frame.passes.size() <= used) frame.passes.emplace_back();
        RenderPass& pass = frame.passes[used++];
        // Clearing keeps the capacity from earlier frames.
        pass.draws.clear();
        pass.camera = camera;
        pass.viewport = viewport;
        pass.view = camera->viewMatrix();
        pass.projection = camera->projectionMatrix(static_cast<float>(viewport.z) / viewport.w);
        pass.eye = camera->transform().position();
        pass.viewUp = camera->transform().up();
        pass.clear = camera->clearFlags;
        pass.clearColor = camera->backgroundColor;
        Planes planes = FrustumPlanes(pass.projection * pass.view);
        for (const Renderer* r : renderers) {
            if (r->destroyed() || !r->isActiveAndEnabled()) continue;
            if ((Layers::Bit(r->gameObject().layer()) & camera->cullingMask) == 0) {
                ++frame.stats.culledByLayer;
                continue;
            }
            glm::vec3 centre;
            float radius;
            if (!r->WorldBounds(centre, radius)) continue;
            if (!SphereVisible(planes, centre, radius)) {
                ++frame.stats.culledByFrustum;
                continue;
            }
            RenderEmitter emitter(frame, pass, r);
            r->Emit(emitter);
        }
        SortPass(pass);
        frame.stats.drawCalls += pass.draws.size();
    }
    // Drops passes left over from a frame with more cameras.
    frame.passes.resize(used);
}

}  // namespace engine
