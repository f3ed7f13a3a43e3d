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
