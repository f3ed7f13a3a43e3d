// The draw list a frame is built into: layer and frustum culling, split-screen passes, sorting of
// blended draws, and the trail's lifetime and shape.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Preferences.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Tests place cameras and boxes in a fresh world, build the frame by hand and read its passes, so
// what would be drawn is checked as data, without a window. The same frame object is built into
// again within a test, and each build must replace the passes of the one before.
class RenderListTest : public testing_support::TestWorld {
protected:
    Camera* MakeCamera(glm::vec3 at, glm::vec3 target) {
        GameObject* go = GameObject::Create("Cam");
        go->transform().SetPosition(at);
        go->transform().LookAt(target);
        return go->AddComponent<Camera>();
    }
    // The default material is made anew on each call, so boxes share one only when a test passes
    // it in. The renderer is returned so that a test can change the layer or active state of its
    // object.
    MeshRenderer* MakeBox(const std::string& name, glm::vec3 at,
                          MaterialPtr mat = MakeMaterial(glm::vec4(1))) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<MeshRenderer>(std::make_shared<const Mesh>(Mesh::Box({1, 1, 1})), mat);
    }
    // Keeps the draw order, which the sorting test relies on; tests that care only about
    // membership sort the result. Every draw in the pass needs a source.
    static std::vector<std::string> Names(const RenderPass& pass) {
        std::vector<std::string> out;
        for (const DrawCall& d : pass.draws) out.push_back(d.source->gameObject().name());
        return out;
    }
    RenderFrame frame;
    const glm::ivec2 screen{800, 600};
};
}  // namespace

TEST_F(RenderListTest, LayersAndFrustumDecideWhatEachSplitScreenCameraDraws) {
    Camera* left = MakeCamera({0, 5, -10}, {0, 0, 0});
    Camera* right = MakeCamera({0, 5, 10}, {0, 0, 0});
    left->rect = {0, 0, 0.5f, 1};
    right->rect = {0.5f, 0, 0.5f, 1};
    // The higher depth puts this camera's pass second, so the checks can use fixed indices.
    right->depth = 1;
    // The second camera swaps "Camera1Layer" for "Camera2Layer", as split screen does.
    right->cullingMask &= ~Layers::GetMask({"Camera1Layer"});
    left->cullingMask &= ~Layers::GetMask({"Camera2Layer"});
    MakeBox("Shared", {0, 0, 0});
    MakeBox("Only1", {1, 0, 0})->gameObject().SetLayer(Layers::NameToLayer("Camera1Layer"));
    MakeBox("Only2", {-1, 0, 0})->gameObject().SetLayer(Layers::NameToLayer("Camera2Layer"));
    MakeBox("Behind", {0, 0, -40});  // behind the first camera, in front of the second
    // Inactive, so it appears in no pass and in neither culling count below.
    MakeBox("Hidden", {0, 0, 2})->gameObject().SetActive(false);

    BuildRenderFrame(frame, screen);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].camera, left);
    // Viewports are the camera's fractions times the screen: half of 800 is 400 pixels wide, and
    // the right one starts at x 400.
    EXPECT_EQ(frame.passes[0].viewport, glm::ivec4(0, 0, 400, 600));
    EXPECT_EQ(frame.passes[1].viewport, glm::ivec4(400, 0, 400, 600));
    auto n0 = Names(frame.passes[0]), n1 = Names(frame.passes[1]);
    std::sort(n0.begin(), n0.end());
    std::sort(n1.begin(), n1.end());
    EXPECT_EQ(n0, (std::vector<std::string>{"Only1", "Shared"}));
    EXPECT_EQ(n1, (std::vector<std::string>{"Behind", "Only2", "Shared"}));
    // Counts add up over both passes: the left camera skips Only2 and the right one Only1 by
    // layer, and Behind fails only the left camera's frustum.
    EXPECT_EQ(frame.stats.culledByLayer, 2u);
    EXPECT_EQ(frame.stats.culledByFrustum, 1u);
}

// Seen from z -10, Player is 11 away and Wall 15, so Player goes first. The glass goes the other
// way, 13 before 8, because blending needs what lies behind to be drawn already.
TEST_F(RenderListTest, OpaqueFrontToBackBackgroundLastThenBlendedBackToFront) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    auto glass = MakeMaterial({1, 1, 1, 0.5f}, BlendMode::Alpha);
    auto background = MakeMaterial({1, 1, 1, 1});
    background->queueOffset = Material::kBackgroundOffset;
    MakeBox("NearGlass", {0, 0, -2}, glass);
    MakeBox("Floor", {0, -1, -8}, background);  // nearest of all, yet drawn after the rest
    MakeBox("Wall", {0, 0, 5});
    MakeBox("FarGlass", {0, 0, 3}, glass);
    MakeBox("Player", {0, 0, 1});
    BuildRenderFrame(frame, screen);
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_EQ(Names(frame.passes[0]),
              (std::vector<std::string>{"Player", "Wall", "Floor", "FarGlass", "NearGlass"}));
}

TEST_F(RenderListTest, NoCameraOrEmptyViewportGivesNoPass) {
    MakeBox("Box", {0, 0, 0});
    BuildRenderFrame(frame, screen);
    EXPECT_TRUE(frame.passes.empty());
    // A width of zero leaves no pixels to draw, so even an enabled camera with a box in view gets
    // no pass.
    MakeCamera({0, 0, -5}, {0, 0, 0})->rect = {0.2f, 0.2f, 0, 0.5f};
    BuildRenderFrame(frame, screen);
    EXPECT_TRUE(frame.passes.empty());
}

TEST_F(RenderListTest, LayerRegistry) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::LayerToName(Layers::kCamera2), "Camera2Layer");
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    // An unknown name adds no bit to the mask; its -1 must not be used as a shift.
    EXPECT_EQ(Layers::GetMask({"Camera1Layer", "NoSuchLayer"}), 1u << Layers::kCamera1);
    int mine = Layers::Register("Markers");
    EXPECT_GT(mine, 0);
    // Registering a name again returns the same layer instead of using up another.
    EXPECT_EQ(Layers::Register("Markers"), mine);
    EXPECT_EQ(Layers::LayerToName(99), "");
    EXPECT_EQ(Layers::Register(""), -1);
}

TEST_F(RenderListTest, TrailKeepsItsTimeWindowAndIsCutByZeroTime) {
    MakeCamera({0, 2, -10}, {0, 0, 0});
    GameObject* ball = GameObject::Create("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    // Half the length of the run below, so the oldest points must have been dropped by its end.
    trail->time = 0.5f;
    trail->minVertexDistance = 0.01f;
    for (int i = 0; i < 60; ++i) {  // 1 s at 60 frames, moving 0.1 a frame
        // Each step of 0.1 exceeds the minimum vertex distance, and a frame runs after it so that
        // the trail can record the new position.
        ball->transform().SetPosition({0, 1, -3 + 0.1f * i});
        HeadlessRunner::RunFrames(1);
    }
    ASSERT_FALSE(trail->points().empty());
    float newest = trail->points().back().time, oldest = trail->points().front().time;
    EXPECT_LE(newest - oldest, 0.5f + 1e-4f);
    // The lower bound catches a trail that drops points too early; it leaves about three frames of
    // slack.
    EXPECT_GE(newest - oldest, 0.45f);
    EXPECT_NEAR(trail->points().back().position.z, -3 + 0.1f * 59, 1e-4f);

    BuildRenderFrame(frame, screen);
    ASSERT_EQ(frame.passes[0].draws.size(), 1u);
    const DrawCall& d = frame.passes[0].draws[0];
    // A trail has no mesh of its own. Each pair of neighbouring points makes a strip of two
    // triangles, so 31 points would give 30 times 6, or 180 vertices.
    EXPECT_EQ(d.mesh, nullptr);
    EXPECT_EQ(d.vertexCount, (trail->points().size() - 1) * 6);
    // Head wide and opaque, tail thin and clear.
    EXPECT_FLOAT_EQ(trail->WidthAt(0), trail->startWidth);
    EXPECT_FLOAT_EQ(trail->ColorAt(1).a, trail->endColor.a);

    trail->SetColor({0.2f, 1, 0.3f, 1});  // quality colour
    EXPECT_EQ(trail->material->color(), glm::vec4(0.2f, 1, 0.3f, 1));
    // Zero time clears the trail on the next frame, not at the assignment. The camera still gets
    // its pass, only with no draws in it.
    trail->time = 0;
    HeadlessRunner::RunFrames(1);
    EXPECT_TRUE(trail->points().empty());
    BuildRenderFrame(frame, screen);
    EXPECT_TRUE(frame.passes[0].draws.empty());
}

TEST_F(RenderListTest, BlobShadowFadesWithHeightAndFollowsItsTarget) {
    MakeCamera({0, 6, -8}, {0, 0, 0});
    GameObject* ball = GameObject::Create("Ball");
    auto* shadow = ball->AddComponent<BlobShadow>();
    shadow->maxHeight = 4;
    EXPECT_GT(shadow->AlphaAt(0), shadow->AlphaAt(2));
    EXPECT_EQ(shadow->AlphaAt(5), 0.0f);
    EXPECT_LT(shadow->RadiusAt(2), shadow->RadiusAt(0));
    // No frame is run after the move, so the shadow has to take its place from the target while
    // the draw list is built.
    ball->transform().SetPosition({1, 2, 1});
    BuildRenderFrame(frame, screen);
    ASSERT_EQ(frame.passes[0].draws.size(), 1u);
    // The fourth column of the model matrix is the translation: x and z follow the ball, while y
    // stays near the ground, with room for a small lift.
    glm::vec3 at(frame.passes[0].draws[0].model[3]);
    EXPECT_NEAR(at.x, 1, 1e-5f);
    EXPECT_NEAR(at.z, 1, 1e-5f);
    EXPECT_NEAR(at.y, 0, 0.02f);
    ball->transform().SetPosition({1, 6, 1});  // too high: no shadow at all
    BuildRenderFrame(frame, screen);
    EXPECT_TRUE(frame.passes[0].draws.empty());
}

TEST_F(RenderListTest, MergedMeshBoundsEncloseEveryPart) {
    Mesh merged;
    Mesh box = Mesh::Box({1, 1, 1});
    // Parts on both sides of the origin and at unequal distances, so bounds kept from the first or
    // last part alone would miss vertices.
    for (float x : {-10.0f, 0.0f, 7.0f})
        merged.Append(box, glm::translate(glm::mat4(1), {x, 0, 0}), {1, 0, 0, 1});
    for (const Vertex& v : merged.vertices) {
        EXPECT_LE(glm::distance(v.position, merged.boundsCenter), merged.boundsRadius + 1e-4f);
        EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 1));
    }
    // Three boxes of 12 triangles each.
    EXPECT_EQ(merged.triangleCount(), 36u);
    Mesh copy = merged;
    EXPECT_NE(copy.id, merged.id);  // a copy is a different mesh to the GPU cache
}

// The 3D resolution a first measurement picks, and what a stored value stands for.
TEST_F(RenderListTest, RenderScaleFromAMeasuredFrameAndFromTheStoredChoice) {
    const double period = 1000.0 / 60.0;
    struct Case {
        double medianMs;
        int percent;
    };
    // The period is about 16.67 ms. A median up to 1.15 periods keeps full scale and one up to 1.6
    // periods gives 75; 20 ms is 1.2 periods and 27 ms is 1.62, each just past a limit.
    for (Case c : {Case{8.0, 100}, Case{period, 100}, Case{1.15 * period, 100}, Case{20.0, 75},
                   Case{1.6 * period, 75}, Case{27.0, 50}, Case{90.0, 50}})
        EXPECT_EQ(RenderScale::ForFrameTime(c.medianMs, period), c.percent) << c.medianMs;

    // With nothing stored, the scale is 100 but does not count as chosen.
    EXPECT_FALSE(RenderScale::chosen());
    EXPECT_EQ(RenderScale::percent(), 100);
    RenderScale::Choose(75);
    EXPECT_TRUE(RenderScale::chosen());
    EXPECT_EQ(RenderScale::percent(), 75);
    RenderScale::Choose(60);  // not a choice: refused
    EXPECT_EQ(RenderScale::percent(), 75);
    // Writes past the check in Choose. The stored value is judged again when read, and one that is
    // not on offer counts as no choice at all.
    Preferences::SetInt(RenderScale::kPreference, 33);  // a hand-edited file
    EXPECT_FALSE(RenderScale::chosen());
    EXPECT_EQ(RenderScale::percent(), 100);
}
