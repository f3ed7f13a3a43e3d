// The crowd's heads are cards: each a point with four corners the renderer spreads into a disc of
// the heads' radius. Every head's sphere must lie inside its block's bounds, or the frustum would
// drop a block whose heads still show at the edge of the picture.
#include <gtest/gtest.h>

#include "app/Arena.h"
#include "app/Crowd.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

namespace {

class Crowd : public testing_support::TestWorld {};

TEST_F(Crowd, HeadsAreCardsInsideTheirBlocksBounds) {
    const arena::Arena a = arena::Build("");
    ASSERT_NE(a.crowd, nullptr);
    int blocks = 0, heads = 0;
    for (engine::Transform* t : a.crowd->transform().children()) {
        const auto* r = t->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(r && r->mesh && r->material);
        if (t->gameObject().name().rfind("Heads", 0) != 0) continue;
        ++blocks;
        const float radius = r->material->cardRadius;
        ASSERT_GT(radius, 0.0f);
        glm::vec3 centre;
        float bound;
        ASSERT_TRUE(r->WorldBounds(centre, bound));
        const engine::Mesh& m = *r->mesh;
        ASSERT_EQ(m.vertices.size() % 4, 0u);
        ASSERT_EQ(m.indices.size(), m.vertices.size() / 4 * 6);
        for (std::size_t i = 0; i < m.vertices.size(); i += 4) {
            ++heads;
            glm::vec2 corners{0.0f};
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(m.vertices[i + k].position, m.vertices[i].position);
                corners += m.vertices[i + k].uv;
            }
            EXPECT_EQ(corners, glm::vec2(2.0f));  // the four corners of the unit square
            const glm::vec3 at(t->localToWorldMatrix() * glm::vec4(m.vertices[i].position, 1.0f));
            EXPECT_LE(glm::distance(at, centre) + radius, bound + 1e-4f);
        }
    }
    EXPECT_EQ(blocks, 2 * arena::kCrowdBlocksPerSide);
    EXPECT_GT(heads, 300);
}

}  // namespace
