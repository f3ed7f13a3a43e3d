#include "app/Crowd.h"

#include <algorithm>
#include <random>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "app/Arena.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace arena {

engine::GameObject* BuildCrowd(engine::GameObject* parent, float floorY) {
    using engine::Mesh;
    // Fixed seed: the crowd looks the same every run and does not disturb the game's random source.
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec4 shirts[] = {{0.85f, 0.20f, 0.18f, 1}, {0.95f, 0.80f, 0.20f, 1}, {0.20f, 0.45f, 0.85f, 1},
                                {0.95f, 0.95f, 0.95f, 1}, {0.25f, 0.65f, 0.30f, 1}, {0.60f, 0.30f, 0.70f, 1}};
    const glm::vec4 skins[] = {{0.96f, 0.80f, 0.65f, 1}, {0.85f, 0.65f, 0.48f, 1}, {0.60f, 0.42f, 0.30f, 1}};
    Mesh body = Mesh::Box({0.45f, 0.6f, 0.3f});
    // Heads are cards: two triangles each, drawn as lit spheres. A head is a few pixels across
    // from the court, and eighty triangles a head were three quarters of the frame's triangles.
    const float headRadius = 0.14f;
    Mesh head = Mesh::Card();
    Mesh step = Mesh::Box({1.0f, 1.0f, 1.0f});

    // The stands go in blocks along each side, so the camera's frustum drops the ones behind or
    // beside it; one mesh for the whole hall could never be culled. A seat belongs to the block its
    // place falls in, and each block has its own piece of the tiers.
    const float standLength = kHallHalfLength * 2 - 2.0f;
    const float blockLength = standLength / kCrowdBlocksPerSide;
    // Heads apart from bodies and tiers: flat boxes are lit per vertex, heads as spheres.
    Mesh blocks[2][kCrowdBlocksPerSide], heads[2][kCrowdBlocksPerSide];
    auto blockOf = [&](float z) {
        int k = static_cast<int>((z + standLength * 0.5f) / blockLength);
        return std::clamp(k, 0, kCrowdBlocksPerSide - 1);
    };
    const int rows = 4;
    const float rowDepth = 0.9f, rowRise = 0.7f, seat = 0.62f;
    const float standStart = kTableWidth * 0.5f + 3.2f;  // stands begin beyond the play area
    for (int side = 0; side < 2; ++side) {
        const float sideSign = side == 0 ? -1.0f : 1.0f;
        for (int r = 0; r < rows; ++r) {
            float x = sideSign * (standStart + r * rowDepth);
            float y = floorY + r * rowRise;
            // The tier itself.
            for (int k = 0; k < kCrowdBlocksPerSide; ++k) {
                float z = -standLength * 0.5f + (k + 0.5f) * blockLength;
                glm::mat4 tier = glm::scale(glm::translate(glm::mat4(1.0f), {x, y + rowRise * 0.5f, z}),
                                            {rowDepth, rowRise, blockLength});
                blocks[side][k].Append(step, tier, {0.36f, 0.38f, 0.44f, 1});
            }
            for (float z = -kHallHalfLength + 2.0f; z < kHallHalfLength - 2.0f; z += seat) {
                if (unit(rng) < 0.18f) continue;  // empty seats
                glm::vec3 at(x + (unit(rng) - 0.5f) * 0.15f, y + rowRise, z + (unit(rng) - 0.5f) * 0.1f);
                float height = 0.9f + unit(rng) * 0.2f;
                glm::vec4 shirt = shirts[rng() % std::size(shirts)];
                glm::vec4 skin = skins[rng() % std::size(skins)];
                // They face the court.
                glm::mat4 base = glm::rotate(glm::translate(glm::mat4(1.0f), at),
                                             sideSign * glm::half_pi<float>(), {0, 1, 0});
                const int k = blockOf(z);
                blocks[side][k].Append(
                    body, glm::scale(glm::translate(base, {0, 0.3f * height, 0}), glm::vec3(height)), shirt);
                heads[side][k].Append(head, glm::translate(base, {0, 0.72f * height, 0}), skin);
            }
        }
    }
    auto* go = engine::GameObject::Create("Crowd");
    go->transform().SetParent(&parent->transform(), false);
    auto material = engine::MakeMaterial(glm::vec4(1.0f));
    auto headMaterial = engine::MakeMaterial(glm::vec4(1.0f));
    headMaterial->cardRadius = headRadius;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < kCrowdBlocksPerSide; ++k) {
            for (Mesh* m : {&blocks[side][k], &heads[side][k]}) {
                const bool isHeads = m == &heads[side][k];
                m->RecalculateBounds();                      // tighter than the merged spheres
                if (isHeads) m->boundsRadius += headRadius;  // the cards' bounds are their centres
                auto* part = engine::GameObject::Create((isHeads ? "Heads" : "Stand") + std::to_string(side) +
                                                        "." + std::to_string(k));
                part->transform().SetParent(&go->transform(), false);
                part->AddComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(*m)),
                                                         isHeads ? headMaterial : material);
            }
        }
    return go;
}

}  // namespace arena
