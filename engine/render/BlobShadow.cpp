#include "engine/render/BlobShadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/render/RenderList.h"

namespace engine {
namespace {
MeshPtr SharedDisc() {
    static MeshPtr disc = std::make_shared<const Mesh>(Mesh::Disc(1.0f, 20));
    return disc;
}
}  // namespace

BlobShadow::BlobShadow() : disc_(SharedDisc()) {
    material = MakeMaterial(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), BlendMode::Alpha);
    material->lit = false;
    material->queueOffset = -100;  // on the ground, under every other blended thing
}

float BlobShadow::RadiusAt(float h) const {
    return radius * (1.0f - 0.5f * glm::clamp(h / maxHeight, 0.0f, 1.0f));
}
float BlobShadow::AlphaAt(float h) const {
    if (h < -0.05f) return 0.0f;  // below the ground: nothing to shade
    return opacity * (1.0f - glm::clamp(h / maxHeight, 0.0f, 1.0f));
}

bool BlobShadow::WorldBounds(glm::vec3& center, float& r) const {
    glm::vec3 p = (target ? *target : transform()).position();
    float h = p.y - groundY;
    if (AlphaAt(h) <= 0.0f || !material) return false;
    center = {p.x, groundY, p.z};
    r = RadiusAt(h);
    return true;
}

void BlobShadow::Emit(RenderEmitter& out) const {
    glm::vec3 p = (target ? *target : transform()).position();
    float h = p.y - groundY;
    float r = RadiusAt(h);
    // A hair above the ground so the disc never fights the floor's depth.
    glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), {p.x, groundY + 0.01f, p.z}), {r, 1.0f, r});
    out.AddMesh(disc_.get(), material.get(), m, {1.0f, 1.0f, 1.0f, AlphaAt(h)});
}

}  // namespace engine
