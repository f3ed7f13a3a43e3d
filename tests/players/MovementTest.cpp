// Running, tiring, serving positions, the serve set-up and the end of a point.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "physics/FlightInterpolator.h"
#include "physics/TransformInterpolator.h"
#include "tests/players/PlayerFixture.h"

namespace player_test {
namespace {

// Both players carry a rig because the tests read animator parameters and the serving hand. The
// shoes run at 12 m/s up to 3 strokes and drop to 8 m/s at 10.
class Movement : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        receiver = AddPlayer<PlayerBase>(-1, true);
        server = AddPlayer<PlayerBase>(+1, true);
        receiver->Init(&match, 0, -1);
        server->Init(&match, 1, +1);
        for (PlayerBase* p : {receiver, server}) p->SetShoe(MakeShoe(12.0f, 8.0f, 3.0f, 10.0f), false);
    }
    PlayerBase* receiver = nullptr;
    PlayerBase* server = nullptr;
};

TEST_F(Movement, LongitudinalDistanceDecidesStrafeRunOrBack) {
    struct Case {
        float dz;
        // The switch from strafing lies between 2.7 and 2.75 m of travel along z, whatever the
        // sideways part. Beyond it the sign of dz picks Run or Back.
        MoveType type;
    } cases[] = {
        {-2.7f, MoveType::Strafe}, {2.7f, MoveType::Strafe}, {-2.75f, MoveType::Run},
        {2.75f, MoveType::Back},   {0.0f, MoveType::Strafe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dz);
        server->transform().SetPosition({0, 0, 4.0f});
        // Side +1 faces -z, so a negative dz runs towards the net.
        const float duration = server->MoveTo({1.0f, 0, 4.0f + c.dz}, 0, 10.0f);
        EXPECT_EQ(server->moveType, c.type);
        // MoveTo returns the straight-line distance over the speed: for dz = 2.7 that is
        // sqrt(8.29) / 10, about 0.288 s.
        EXPECT_NEAR(duration, std::sqrt(1.0f + c.dz * c.dz) / 10.0f, 1e-5f);
    }
}

TEST_F(Movement, ZeroSpeedPlacesThePlayerAtOnceKeepingItsHeight) {
    server->transform().SetPosition({0, 0.3f, 4.0f});
    // Speed 0 means a teleport, not a division by zero: the returned duration is 0, and the
    // target's height of 5 is ignored in favour of the player's own 0.3.
    EXPECT_EQ(server->MoveTo({2.0f, 5.0f, 1.0f}, 0, 0.0f), 0.0f);
    const glm::vec3 p = server->transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 0.3f);
    EXPECT_FLOAT_EQ(p.z, 1.0f);
    EXPECT_FALSE(server->moveInterpolator->moving);
}

TEST_F(Movement, RunningSpeedFallsOverTheStrokesOfAPoint) {
    struct Case {
        int shots;
        float speed;
    } cases[] = {{0, 12.0f}, {3, 12.0f}, {7, 8.0f + 4.0f * 3.0f / 7.0f}, {10, 8.0f}, {25, 8.0f}};
    for (const Case& c : cases) {
        server->shotsInPoint = c.shots;
        EXPECT_NEAR(server->speed(), c.speed, 1e-4f) << c.shots << " strokes";
    }
    // The loop leaves shotsInPoint at 25, so the return to 12 shows that the end of a point resets
    // the count, here for the player who lost it.
    server->OnPointWon(receiver);
    EXPECT_FLOAT_EQ(server->speed(), 12.0f);
}

TEST_F(Movement, ServingPositionsFollowTheServersScoreParity) {
    // The service spots lie midway between z = 1.98 and z = 5.88, which is 3.93, and a fifth of
    // the half width off the centre line, which is 0.5.
    const float w = 2.5f, z = (1.98f + 5.88f) * 0.5f;
    struct Case {
        int serverScore;
        float serverX, receiverX;
    } cases[] = {{3, 0.2f * w, -0.2f * w}, {2, -0.2f * w, 0.2f * w}, {0, -0.2f * w, 0.2f * w}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverScore);
        match.scores[1] = c.serverScore;
        match.scores[0] = 5;  // the receiver's score plays no part
        match.StartServe(server);
        const glm::vec3 s = server->transform().position(), r = receiver->transform().position();
        EXPECT_NEAR(s.x, c.serverX, 1e-5f);
        EXPECT_NEAR(s.z, z, 1e-5f);
        EXPECT_NEAR(r.x, c.receiverX, 1e-5f);
        EXPECT_NEAR(r.z, -z, 1e-5f);
    }
}

TEST_F(Movement, ServeSetUpPutsTheBallInTheHandAndResetsThePoint) {
    // Leftovers from an earlier point are planted here so that the checks below can tell a reset
    // from untouched defaults. The ball goes back to pressure 1, the neutral factor, while the
    // player's own goes to 0.
    server->shotsInPoint = 4;
    server->pressure = 2.0f;
    ball->pressure = 1.7f;
    match.StartServe(server);
    EXPECT_EQ(server->shotsInPoint, 0);
    EXPECT_EQ(server->pressure, 0.0f);
    EXPECT_EQ(ball->pressure, 1.0f);
    EXPECT_TRUE(server->isInServe());
    EXPECT_EQ(ball->transform().parent(), server->leftHand);
    EXPECT_TRUE(server->myAnimator->IsTriggerSet("WaitingForServe") == false);
    EXPECT_TRUE(receiver->myAnimator->IsTriggerSet("WaitingForServe"));
    EXPECT_TRUE(server->myAnimator->IsTriggerSet("ServeIdle"));
    // The ball is a child of the hand, so it must still sit there after the animator has moved the
    // rig for two frames.
    Frames(2);
    EXPECT_NEAR(glm::length(ball->transform().position() - server->leftHand->position()), 0.0f, 1e-5f);
}

TEST_F(Movement, WinningAPointInMidJumpLandsBeforeCelebrating) {
    server->jumpHeightInterpolator->Jump(0.0f, 1.0f, 0.3f, 0.1f);
    Frames(10);
    // The player has to be clearly airborne here, or the landing check below would pass without
    // testing anything.
    ASSERT_GT(server->transform().position().y, 0.3f);
    server->OnPointWon(server);
    EXPECT_FLOAT_EQ(server->transform().position().y, 0.0f);
    EXPECT_FALSE(server->jumpHeightInterpolator->isInJump);
    EXPECT_FALSE(server->myAnimator->GetBool("JumpUp"));
    EXPECT_TRUE(server->myAnimator->IsTriggerSet("Happy"));
    EXPECT_FALSE(receiver->myAnimator->IsTriggerSet("Happy"));
    // Running on shows that the cancelled jump does not lift the player again on a later frame.
    Frames(30);
    EXPECT_FLOAT_EQ(server->transform().position().y, 0.0f);
}

TEST_F(Movement, RunDrivesSpeedStrafeDrivesHopAndAStopClearsBoth) {
    server->transform().SetPosition({0, 0, 5.0f});
    server->MoveTo({0, 0, 1.0f}, 0, 8.0f);  // 4 m towards the net: a run
    Frames(3);
    EXPECT_NEAR(server->myAnimator->GetFloat("Speed"), 8.0f, 0.5f);
    EXPECT_FALSE(server->myAnimator->GetBool("Hop"));
    // The run takes 4 m / 8 m/s = 0.5 s, about 30 frames, so 63 frames in total leave time for the
    // stop to reach the animator.
    Frames(60);
    EXPECT_EQ(server->myAnimator->GetFloat("Speed"), 0.0f);
    // This move starts at z = 1, where the run ended, so dz is 0 and the move is a strafe. Its 2 m
    // at 4 m/s also last half a second.
    server->MoveTo({2.0f, 0, 1.0f}, 0, 4.0f);  // sideways: a hop
    Frames(3);
    EXPECT_TRUE(server->myAnimator->GetBool("Hop"));
    Frames(60);
    EXPECT_FALSE(server->myAnimator->GetBool("Hop"));
}

}  // namespace
}  // namespace player_test
