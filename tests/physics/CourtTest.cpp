/*
 * Checks the court's geometry and the small visual helpers that depend on it or on the ball. The
 * table tests probe the lines and the net plane with points just on and just past them. The marker
 * and pointer tests call a setup method, then step the world with chosen time steps so that each
 * animated value can be worked out by hand. The last test shows that a report for a low loose ball
 * depends on the match callback being set.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "physics/PointTo.h"
#include "physics/PositionFollower.h"
#include "physics/SpinMarker.h"
#include "physics/TableMarker.h"
#include "tests/physics/BallScene.h"
#include "tests/support/TestWorld.h"

namespace {
class CourtTest : public testing_support::TestWorld {};

// The side test accepts a pointer to this type, so a player needs nothing but a tableSide there.
struct FakePlayer {
    int tableSide;
};

TEST_F(CourtTest, LinesCountAsInAndTheNetPlaneBelongsToSidePlusOne) {
    BallScene s;
    struct Case {
        glm::vec3 pos;
        bool in;
    };
    // The bounds are 2.5 across and 5.88 along, both inclusive. The point at height 9 counts as
    // in, so y plays no part.
    for (Case c : {Case{{2.5f, 0, 5.88f}, true}, Case{{-2.5f, 0, -5.88f}, true}, Case{{0, 9, 0}, true},
                   Case{{2.51f, 0, 0}, false}, Case{{0, 0, -5.89f}, false}}) {
        EXPECT_EQ(s.table->isIn(nullptr, s.ball, c.pos), c.in) << c.pos.x << "," << c.pos.z;
        s.ball->transform().SetPosition(c.pos);
        // Without a position argument the table uses the ball's own, so both forms must agree.
        EXPECT_EQ(s.table->isIn(nullptr, s.ball), c.in);
    }
    FakePlayer near{-1}, far{1};
    // z = 0 belongs to side 1 alone; a ball is never on both sides or on neither.
    for (auto [z, side] : std::vector<std::pair<float, int>>{{0.0f, 1}, {-0.01f, -1}, {3.0f, 1}}) {
        s.ball->transform().SetPosition({0, 0, z});
        EXPECT_EQ(s.table->isOnPlayerSide(&far, s.ball), side == 1) << z;
        EXPECT_EQ(s.table->isOnPlayerSide(&near, s.ball), side == -1) << z;
    }
    EXPECT_FLOAT_EQ(s.table->halphLength, 5.88f);
    EXPECT_FLOAT_EQ(s.table->netHeight, 1.549825f);
}

TEST_F(CourtTest, TableMarkerBandEndsOnTheSideLineAndBreathes) {
    BallScene s;
    auto* m = engine::GameObject::Create("Marker")->AddComponent<TableMarker>();
    m->SetToTable(1.0f, 0.3f, -1, *s.table);
    // The band runs from x = 1 to the side line at 2.5, giving centre 1.75 and width 1.5. Side -1
    // puts its centre at half of -5.88.
    EXPECT_FLOAT_EQ(m->transform().position().x, 1.75f);
    EXPECT_FLOAT_EQ(m->transform().position().z, -2.94f);
    EXPECT_FLOAT_EQ(m->transform().localScale().x, 1.5f);
    EXPECT_TRUE(m->isIn({2.5f, 0, -5.88f}));
    EXPECT_FALSE(m->isIn({0.99f, 0, -3}));
    EXPECT_FALSE(m->isIn({2, 0, 0.1f}));

    m->SetColor({1, 0, 0, 1});
    std::vector<float> alphas;
    for (int i = 0; i < 8; ++i) {
        engine::World::Current().Tick(0.25);
        alphas.push_back(m->alpha());
    }
    EXPECT_EQ(m->color.r, 1.0f);
    EXPECT_EQ(m->color.g, 0.0f);
    // Alpha changes by 0.5 per second, or 0.125 per step of 0.25 s. It climbs to 0.5 after one
    // second and is back at 0 after two, whatever alpha SetColor was given.
    std::vector<float> want = {0.125f, 0.25f, 0.375f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(alphas[i], want[i], 1e-5f) << i;
}

TEST_F(CourtTest, SpinMarkerHidesBelowFiveAndMirrorsForTheOtherDirection) {
    auto* cam = engine::GameObject::Create("Camera");
    cam->transform().SetPosition({0, 5, -10});
    TrailRendererState trail{true, 0.4f};
    auto* m = engine::GameObject::Create("Spin")->AddComponent<SpinMarker>();
    m->camera = &cam->transform();
    m->myTrailRenderer = &trail;
    bool inPlay = false;
    m->match = [&] { return inPlay; };
    // Just under the limit of 5, which is compared with the size of the spin: -10 shows the marker
    // further down.
    m->spin = 4.9f;
    engine::World::Current().Tick(0.1);
    EXPECT_FALSE(m->visible());
    EXPECT_FALSE(trail.enabled);  // disabled at creation
    EXPECT_FLOAT_EQ(m->trailTime, 0.4f);

    m->spin = -10;
    engine::World::Current().Tick(0.1);
    EXPECT_TRUE(m->visible());
    EXPECT_FLOAT_EQ(m->transform().localScale().x, 1.0f);  // -sign(spin) * scale.x
    // 0.1 s at 10 * 100 degrees per second gives 100. The earlier hidden frame added nothing, or
    // 49 more would be here.
    EXPECT_NEAR(m->angle, 0.1f * 10 * 100, 1e-3f);
    m->spin = 10;
    engine::World::Current().Tick(0.1);
    EXPECT_FLOAT_EQ(m->transform().localScale().x, -1.0f);

    // The trail is cut while no ball is in play and gets its time back when one is.
    trail.enabled = true;
    engine::World::Current().Tick(0.1);
    EXPECT_EQ(trail.time, 0.0f);
    trail.enabled = false;
    inPlay = true;
    // The time kept in trailTime is restored although the trail was switched off before this tick.
    engine::World::Current().Tick(0.1);
    EXPECT_FLOAT_EQ(trail.time, 0.4f);
}

TEST_F(CourtTest, PointToSlidesOntoItsTargetAndRingsThere) {
    auto* target = engine::GameObject::Create("Button");
    target->transform().SetPosition({1, 1, 0});
    auto* hint = engine::GameObject::Create("Hint")->AddComponent<PointTo>();
    hint->StartPointing(&target->transform(), {0, 2, 0});
    // Pointing starts at the target plus the offset: (1, 1, 0) + (0, 2, 0).
    EXPECT_EQ(hint->transform().position(), glm::vec3(1, 3, 0));
    EXPECT_TRUE(hint->pointer.active);
    engine::World::Current().Tick(0.25);
    engine::World::Current().Tick(0.25);
    EXPECT_NEAR(hint->transform().position().y, 2.0f, 1e-5f);  // smoothstep half way
    engine::World::Current().Tick(0.25);
    // The progress goes from 0.75 to 1.05. Passing 1 is enough for the turn; it need not be hit
    // exactly.
    engine::World::Current().Tick(0.3);  // passes 1: turns and rings
    EXPECT_EQ(hint->direction, -1);
    EXPECT_FLOAT_EQ(hint->pointer.alpha, 0.5f);
    engine::World::Current().Tick(0.25);
    EXPECT_NEAR(hint->pointer.alpha, 0.25f, 1e-3f);
    EXPECT_NEAR(hint->pointer.scale.x, 2.5f, 1e-2f);
    // Another 0.3 s would take alpha from 0.25 to -0.05, but the ring ends at 0 and its scale
    // returns to 1.
    engine::World::Current().Tick(0.3);
    EXPECT_EQ(hint->pointer.alpha, 0.0f);
    EXPECT_EQ(hint->pointer.scale, glm::vec3(1.0f));
    hint->Hide();
    EXPECT_FALSE(hint->gameObject().activeSelf());
    EXPECT_FALSE(hint->pointer.active);
}

TEST_F(CourtTest, LowBallReportNeedsTheMatchReference) {
    // Without a table top there is no box for the ball to touch, so no contact report can blur the
    // result.
    BallScene s(false);
    s.Frames(1);
    s.ball->MakeKinematic(false);
    s.ball->transform().SetPosition({0, -0.1f, 0});
    s.ball->myRigidbody->SetVelocity({0, 0, 3});
    s.Frames(2);
    EXPECT_TRUE(s.reports.empty());
    s.ball->match = [] { return true; };
    // The earlier frames moved the ball, so place and speed are set again to give the same start
    // with the callback in place.
    s.ball->transform().SetPosition({0, -0.1f, 0});
    s.ball->myRigidbody->SetVelocity({0, 0, 3});
    s.Frames(1);
    ASSERT_FALSE(s.reports.empty());
    EXPECT_EQ(s.reports[0], "");
}

}  // namespace
