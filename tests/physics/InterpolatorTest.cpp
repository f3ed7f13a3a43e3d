/*
 * Feeds time steps to the movers and checks where they are after each one. The interpolators are
 * plain objects started by MoveTo, Jump or Start and advanced by Update(dt), most of them writing
 * to a transform they point to. PositionFollower is a component instead and runs with world ticks.
 * Callbacks count the events, since each must be announced the right number of times.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "physics/FlightInterpolator.h"
#include "physics/HangFlightInterpolator.h"
#include "physics/PingPongInterpolator.h"
#include "physics/PositionFollower.h"
#include "physics/TransformInterpolator.h"
#include "tests/support/TestWorld.h"

namespace {
class InterpolatorTest : public testing_support::TestWorld {
protected:
    // Every call creates another object, so a test keeps the reference to stay with the same one.
    engine::Transform& Mover() { return engine::GameObject::Create("Mover")->transform(); }
};

TEST_F(InterpolatorTest, TimedMoveCompletesOnceAndZeroDurationAtOnce) {
    engine::Transform& t = Mover();
    TransformInterpolator move(&t);
    int done = 0;
    // Adding the tag instead of 1 shows which move completed: 1 for the first, 11 after the one
    // tagged 10, and 21 when StopMoving announces that tag again.
    move.onMoveComplete.Add([&](TransformInterpolator* m) { done += m->tag; });
    // Only the horizontal distance counts: (3, 4) is 5 long, and at speed 2 that takes 2.5 s. The
    // height of 5 is ignored.
    EXPECT_FLOAT_EQ(move.DurationTo({3, 5, 4}, 2), 2.5f);
    // A speed of zero gives a duration of zero, not a division by zero.
    EXPECT_EQ(move.DurationTo({3, 5, 4}, 0), 0.0f);
    move.MoveTo({4, 0, 0}, 1.0f, 1);
    move.Update(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 1.0f);
    EXPECT_FLOAT_EQ(move.deltaDistance, 1.0f);
    // The total of 1.25 s is past the end of the move, and the position must stop at the target.
    move.Update(1.0f);
    EXPECT_FLOAT_EQ(t.position().x, 4.0f);
    EXPECT_FALSE(move.moving);
    EXPECT_EQ(done, 1);
    // An idle update clears deltaDistance, so the last step's distance is not read twice.
    move.Update(0.1f);
    EXPECT_EQ(move.deltaDistance, 0.0f);
    // With no duration the move finishes inside this call, callback included, and needs no Update.
    move.MoveTo({0, 0, 9}, 0.0f, 10);
    EXPECT_EQ(t.position(), glm::vec3(0, 0, 9));
    EXPECT_EQ(done, 11);
    move.StopMoving();  // idle, still announced
    EXPECT_EQ(done, 21);
}

TEST_F(InterpolatorTest, BallisticJumpProfile) {
    engine::Transform& t = Mover();
    FlightInterpolator jump(&t);
    EXPECT_FLOAT_EQ(jump.g, -9.81f);
    int up = 0, down = 0, ground = 0;
    jump.onJumpUp.Add([&] { ++up; });
    jump.onJumpDown.Add([&] { ++down; });
    jump.onHitTheGround.Add([&] { ++ground; });
    jump.Jump(0, 1, 0.3f, 0.5f);
    // Gravity follows from height and rise time, -2 * 1 / 0.3², and the start speed from 2 * 1 /
    // 0.3 = 6.667. The default -9.81 is replaced.
    EXPECT_NEAR(jump.g, -22.22f, 0.01f);
    EXPECT_NEAR(jump.initialSpeedY, 6.667f, 0.001f);
    EXPECT_EQ(up, 1);
    jump.Update(0.15f);
    jump.Update(0.15f);  // lands exactly on the apex time from below: the next frame passes it
    EXPECT_NEAR(t.position().y, 1.0f, 1e-5f);
    jump.Update(0.0001f);
    // A second step past the apex shows that the turn is announced only once.
    jump.Update(0.0001f);
    EXPECT_EQ(down, 1);
    // The total is now 0.6001 s, just over twice the rise time of 0.3 s.
    jump.Update(0.2999f);
    EXPECT_EQ(ground, 1);
    EXPECT_FALSE(jump.isInJump);
    EXPECT_GE(t.position().y, 0.0f);  // never below the take-off height
    // Rise time with the jump's g; nothing for a target at or below the take-off height.
    EXPECT_NEAR(jump.ApexTime(0, 1), 0.3f, 1e-5f);
    EXPECT_EQ(jump.ApexTime(0, 0), 0.0f);
    EXPECT_EQ(jump.ApexTime(0, -1), 0.0f);
}

TEST_F(InterpolatorTest, HangJumpRisesHangsAndComesDown) {
    engine::Transform& t = Mover();
    HangFlightInterpolator jump(&t);
    // The jump takes 0.4 s up, 0.2 s at the top and 0.4 s down, 1 s in all.
    jump.Jump(0, 2, 0.4f, 0.2f);
    struct Step {
        float dt, y;
    };
    for (Step s :
         {Step{0.2f, 1.0f}, Step{0.2f, 2.0f}, Step{0.2f, 2.0f}, Step{0.2f, 1.0f}, Step{0.19f, 0.00375f}}) {
        jump.Update(s.dt);
        EXPECT_NEAR(t.position().y, s.y, 1e-3f) << jump.vertMoveTime;
    }
    EXPECT_TRUE(jump.isInJump);
    // This takes the time from 0.99 to 1.01 s, past the end.
    jump.Update(0.02f);
    EXPECT_FALSE(jump.isInJump);
}

TEST_F(InterpolatorTest, PingPongTurnsAtItsBounds) {
    PingPongInterpolator p;
    p.Start(1, 0, 1, 2);
    // Already at the upper bound, the value cannot rise, so this step only turns the direction.
    p.Update(0.1f);
    EXPECT_EQ(p.value(), 1.0f);
    EXPECT_EQ(p.direction, -1);
    p.Update(0.1f);
    EXPECT_FLOAT_EQ(p.value(), 0.8f);
    // 0.8 - 2 would be -1.2. The value stops at the bound, and the excess is dropped, not
    // reflected.
    p.Update(1);
    EXPECT_EQ(p.value(), 0.0f);
    EXPECT_EQ(p.direction, 1);
    p.Stop();
    // A running interpolator would now be at 0.2.
    p.Update(0.1f);
    EXPECT_EQ(p.value(), 0.0f);
}

TEST_F(InterpolatorTest, FollowerTracksAndHidesTheTrailWithoutABallInPlay) {
    engine::Transform& ballT = Mover();
    TrailRendererState trail{true, 0.3f};
    auto* f = engine::GameObject::Create("Trail")->AddComponent<PositionFollower>();
    f->myTrailRenderer = &trail;
    f->disableRenderWhenBallNotInGame = true;
    f->offset = {0, 0.1f, 0};
    bool inPlay = false;
    f->match = [&] { return inPlay; };
    engine::World::Current().Tick(0.02);  // no tracked transform yet: nothing happens
    EXPECT_TRUE(trail.enabled);
    f->TrackedTransform = &ballT;
    ballT.SetPosition({1, 2, 3});
    engine::World::Current().Tick(0.02);
    EXPECT_EQ(f->transform().position(), glm::vec3(1, 2.1f, 3));
    EXPECT_FALSE(trail.enabled);
    EXPECT_EQ(trail.time, 0.0f);
    // Hidden, it stays put; it is on the ball again in the frame the trail shows.
    ballT.SetPosition({4, 5, 6});
    engine::World::Current().Tick(0.02);
    EXPECT_EQ(f->transform().position(), glm::vec3(1, 2.1f, 3));
    inPlay = true;
    engine::World::Current().Tick(0.02);
    EXPECT_TRUE(trail.enabled);
    EXPECT_FLOAT_EQ(trail.time, 0.3f);
    EXPECT_EQ(f->transform().position(), glm::vec3(4, 5.1f, 6));
    // This switch wins over the match, which still says that a ball is in play.
    f->SetDisableTrail(true);
    engine::World::Current().Tick(0.02);
    EXPECT_FALSE(trail.enabled);
}

}  // namespace
