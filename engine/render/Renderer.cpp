/*
 * Tracks enabled renderers in a shared list that they join on enable and leave on disable, and
 * lets a mesh renderer report its world bounds and emit its mesh.
 */
#include "engine/render/Renderer.h"

#include "engine/GameObject.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderList.h"

namespace engine {

void Renderer::OnEnable() {
    EnabledList<Renderer>::Add(this);
}
void Renderer::OnDisable() {
    EnabledList<Renderer>::Remove(this);
}
const std::vector<Renderer*>& Renderer::All() {
    return EnabledList<Renderer>::Items();
}

bool MeshRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    if (!mesh || !material || mesh->indices.empty()) return false;
    const Transform& t = transform();
    center = t.TransformPoint(mesh->boundsCenter);
    // The largest absolute axis keeps the sphere around the mesh: scale (1, -3, 2) turns radius 2
    // into 6.
    glm::vec3 s = glm::abs(t.lossyScale());
    radius = mesh->boundsRadius * std::max(s.x, std::max(s.y, s.z));
    return true;
}

void MeshRenderer::Emit(RenderEmitter& out) const {
    out.AddMesh(mesh.get(), material.get(), transform().localToWorldMatrix(), tint);
}

}  // namespace engine
