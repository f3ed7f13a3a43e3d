#include "app/Crowd.h"

#include <glm/gtc/matrix_transform.hpp>
#include <random>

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
    Mesh head = Mesh::Sphere(0.14f, 8, 5);
    Mesh step = Mesh::Box({1.0f, 1.0f, 1.0f});

    Mesh crowd;
    const int rows = 4;
    const float rowDepth = 0.9f, rowRise = 0.7f, seat = 0.62f;
    const float standStart = kTableWidth * 0.5f + 3.2f;  // stands begin beyond the play area
    for (float sideSign : {-1.0f, 1.0f}) {
        for (int r = 0; r < rows; ++r) {
            float x = sideSign * (standStart + r * rowDepth);
            float y = floorY + r * rowRise;
            // The tier itself.
            glm::mat4 tier = glm::scale(glm::translate(glm::mat4(1.0f), {x, y + rowRise * 0.5f, 0}),
                                        {rowDepth, rowRise, kHallHalfLength * 2 - 2.0f});
            crowd.Append(step, tier, {0.36f, 0.38f, 0.44f, 1});
            for (float z = -kHallHalfLength + 2.0f; z < kHallHalfLength - 2.0f; z += seat) {
                if (unit(rng) < 0.18f) continue;  // empty seats
                glm::vec3 at(x + (unit(rng) - 0.5f) * 0.15f, y + rowRise, z + (unit(rng) - 0.5f) * 0.1f);
                float height = 0.9f + unit(rng) * 0.2f;
                glm::vec4 shirt = shirts[rng() % std::size(shirts)];
                glm::vec4 skin = skins[rng() % std::size(skins)];
                // They face the court.
                glm::mat4 base = glm::rotate(glm::translate(glm::mat4(1.0f), at), sideSign * glm::half_pi<float>(),
                                             {0, 1, 0});
                crowd.Append(body, glm::scale(glm::translate(base, {0, 0.3f * height, 0}), glm::vec3(height)), shirt);
                crowd.Append(head, glm::translate(base, {0, 0.72f * height, 0}), skin);
            }
        }
    }
    auto* go = engine::GameObject::Create("Crowd");
    go->transform().SetParent(&parent->transform(), false);
    go->AddComponent<engine::MeshRenderer>(std::make_shared<const Mesh>(std::move(crowd)),
                                           engine::MakeMaterial(glm::vec4(1.0f)));
    return go;
}

}  // namespace arena
