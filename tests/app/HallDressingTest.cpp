// The hall's dressing (boards, banners, screens, windows, pillars, trusses, lamps and strips) hangs
// on its shell. A piece that stood out further would reach into the stands, over the stage where
// the players run, or into the room the cameras fly through.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Arena.h"
#include "app/HallDressing.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

namespace {

struct Box {
    glm::vec3 min{1e9f}, max{-1e9f};
    void Grow(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Holds(glm::vec3 p) const {
        return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y && p.z > min.z && p.z < max.z;
    }
};

std::vector<glm::vec3> WorldVertices(const engine::GameObject& o) {
    std::vector<glm::vec3> out;
    const auto* r = o.GetComponent<engine::MeshRenderer>();
    if (!r || !r->mesh) return out;
    const glm::mat4 toWorld = o.transform().localToWorldMatrix();
    for (const engine::Vertex& v : r->mesh->vertices) out.emplace_back(toWorld * glm::vec4(v.position, 1.0f));
    return out;
}

const engine::GameObject* Child(const engine::GameObject& parent, const std::string& name) {
    engine::Transform* t = parent.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

class HallDressing : public testing_support::TestWorld {};

TEST_F(HallDressing, HangsOnTheShellClearOfTheStandsAndTheStage) {
    const arena::Arena a = arena::Build("");
    const engine::GameObject* hall = Child(*a.root, "Hall");
    ASSERT_NE(hall, nullptr);

    // The stands of each side, as built.
    Box stands[2];
    ASSERT_NE(a.crowd, nullptr);
    for (engine::Transform* block : a.crowd->transform().children())
        for (glm::vec3 p : WorldVertices(block->gameObject())) stands[p.x > 0 ? 1 : 0].Grow(p);
    ASSERT_LT(stands[0].max.x, stands[1].min.x);
    const Box stage{
        {-arena::kStageHalfWidth, -arena::kFloorDepth, -arena::kStageHalfLength},
        {arena::kStageHalfWidth, arena::kCeilingHeight - arena::kLampDrop - 0.01f, arena::kStageHalfLength}};

    for (const char* name : {"Walls", "Signs", "Lamps"}) {
        SCOPED_TRACE(name);
        const engine::GameObject* part = Child(*hall, name);
        ASSERT_NE(part, nullptr);
        const std::vector<glm::vec3> vertices = WorldVertices(*part);
        ASSERT_FALSE(vertices.empty());
        int outOfPlace = 0;
        for (glm::vec3 p : vertices) {
            // How far into the hall from the nearest wall or the roof (negative: in the shell itself).
            const float depth =
                std::min({arena::kHallHalfWidth - std::abs(p.x), arena::kHallHalfLength - std::abs(p.z),
                          arena::kCeilingHeight - p.y});
            const bool bad = depth > arena::kDressingDepth + 1e-3f || stands[0].Holds(p) ||
                             stands[1].Holds(p) || stage.Holds(p);
            if (bad && ++outOfPlace <= 3)
                ADD_FAILURE() << "vertex at (" << p.x << ", " << p.y << ", " << p.z << ") stands " << depth
                              << " out from the shell";
        }
        EXPECT_EQ(outOfPlace, 0);
    }

    // The signs take their pictures from inside the atlas: the texture repeats, so a coordinate
    // past its edge would show a piece of the design on the other side.
    const auto* signs = Child(*hall, "Signs")->GetComponent<engine::MeshRenderer>();
    for (const engine::Vertex& v : signs->mesh->vertices) {
        ASSERT_GE(std::min(v.uv.x, v.uv.y), 0.0f);
        ASSERT_LE(std::max(v.uv.x, v.uv.y), 1.0f);
    }
}

}  // namespace

// The floor is left out only under the stage, which stands on it in every scene: wherever else a
// camera could look down (the lesson takes the crowd away), there is floor.
TEST_F(HallDressing, TheFloorCoversTheHallRoundTheStage) {
    const arena::Arena a = arena::Build("");
    const engine::GameObject* floor = Child(*a.root, "Hall/Floor");
    ASSERT_NE(floor, nullptr);
    const std::vector<glm::vec3> v = WorldVertices(*floor);
    const auto& indices = floor->GetComponent<engine::MeshRenderer>()->mesh->indices;
    auto covered = [&](float x, float z) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec2 p(x, z), a0(v[indices[i]].x, v[indices[i]].z),
                b(v[indices[i + 1]].x, v[indices[i + 1]].z), c(v[indices[i + 2]].x, v[indices[i + 2]].z);
            auto side = [](glm::vec2 o, glm::vec2 e, glm::vec2 q) {
                return (e.x - o.x) * (q.y - o.y) - (e.y - o.y) * (q.x - o.x);
            };
            const float d0 = side(a0, b, p), d1 = side(b, c, p), d2 = side(c, a0, p);
            if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
        }
        return false;
    };
    int checked = 0;
    for (float x = -arena::kHallHalfWidth + 0.05f; x < arena::kHallHalfWidth; x += 0.25f)
        for (float z = -arena::kHallHalfLength + 0.05f; z < arena::kHallHalfLength; z += 0.25f) {
            const bool underStage =
                std::abs(x) < arena::kStageHalfWidth && std::abs(z) < arena::kStageHalfLength;
            if (underStage) continue;
            ++checked;
            EXPECT_TRUE(covered(x, z)) << x << ", " << z;
        }
    EXPECT_GT(checked, 5000);
}
