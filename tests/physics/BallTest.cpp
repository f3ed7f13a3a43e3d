/*
 * Drives a ball through frames of a simulated court and checks what it reports, where it ends up
 * and how its body is set. The cases follow the ball's two states: a kinematic ball moved along a
 * computed flight, and a loose one moved by the physics step. A stroke starts the flight, contact
 * with the table or net plane ends it with a report, and the body then turns dynamic. The scene
 * collects the reports in one growing list, so tests look either at its whole content or at what
 * came first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "tests/physics/BallScene.h"
#include "tests/support/TestWorld.h"

namespace {
using Reports = std::vector<std::string>;

class BallTest : public testing_support::TestWorld {};

// Dereferences the body pointer unchecked. The tests that use it have run at least one frame
// before the first call.
engine::Rigidbody& Body(BallScene& s) {
    return *s.ball->myRigidbody;
}

TEST_F(BallTest, FlightOverTheNetReportsOnlyTheTable) {
    BallScene s;
    s.Frames(1);
    s.ball->transform().SetPosition({0, 1, -5});
    s.ball->Shoot({0.5f, 0, 3}, 1.4f, 0, 0);
    ASSERT_GT(s.ball->positionAtNet().y, Table::kNetHeight);  // crosses above the net: no report there
    // The limit is 600 frames of 1/60 s, or 10 s, far beyond the 1.4 s asked of the stroke.
    ASSERT_TRUE(s.RunUntilReport());
    EXPECT_EQ(s.reports, Reports{"Table"});
    EXPECT_FALSE(s.ball->symFlight.active());
    // Put back at the last position above the plane, near the aimed point.
    glm::vec3 p = s.ball->transform().position();
    EXPECT_GT(p.y, 0.0f);
    EXPECT_NEAR(p.z, 3.0f, 0.2f);
}

TEST_F(BallTest, LowFlightStopsAtTheNetAndRestartsOnTheHittersSide) {
    BallScene s;
    s.Frames(1);
    s.ball->transform().SetPosition({0, 0.8f, -2});
    // Even without drag the ball needs 2 / 8 = 0.25 s to reach z = 0 and is then only 0.8 + 0.25 -
    // 4.905 * 0.0625 = 0.74 high, under the net.
    s.ball->ShootWithVelocity({0, 1, 8});
    // Opened after the stroke, so the message found below comes from the frames that end the
    // flight and not from the launch.
    engine::LogCapture log;
    ASSERT_TRUE(s.RunUntilReport());
    EXPECT_EQ(s.reports, Reports{"Net"});
    EXPECT_TRUE(log.Contains("Stop"));
    EXPECT_LT(s.ball->transform().position().z, 0.0f);
    // The stopped flight still answers for its last moment. The value is taken before more frames
    // run, as the reference for the rebound.
    glm::vec3 atNet = s.ball->symFlight.Velocity(s.ball->symFlight.timeOfFlight);
    // After a frame and a physics step the loose ball carries the rebound velocity.
    s.Frames(3);
    EXPECT_FALSE(Body(s).isKinematic());
    EXPECT_TRUE(Body(s).useGravity());
    glm::vec3 v = Body(s).velocity();
    EXPECT_LT(v.z, 0.0f);  // bounced back towards the hitter
    // Compares against the speed at the net scaled by the rebound factor. The wide tolerance
    // leaves room for speed lost in the steps since the stop.
    EXPECT_NEAR(v.z, atNet.z * s.ball->hitNetReboundFactor.z, 0.5f);
}

TEST_F(BallTest, TouchingTheTableAndTheNetPlaneInOneFrameReportsOnlyTheTable) {
    BallScene s;
    s.Frames(1);
    s.ball->transform().SetPosition({0, 0.01f, -0.01f});
    // One frame moves the ball by about 3 / 60 = 0.05 along both y and z, which takes it from 0.01
    // above the plane and 0.01 before the net past both at once.
    s.ball->ShootWithVelocity({0, -3, 3});
    s.Frames(1);
    EXPECT_EQ(s.reports, Reports{"Table"});
}

TEST_F(BallTest, FlightStartingBelowThePlaneWaitsUntilItHasBeenAbove) {
    BallScene s;
    s.Frames(1);
    s.ball->transform().SetPosition({0, -0.2f, -4});
    s.ball->ShootWithVelocity({0, 5, 1});
    // Two frames lift the ball by less than 2 * 5 / 60 = 0.17, so from -0.2 it is still under the
    // plane and must stay silent.
    s.Frames(2);
    EXPECT_TRUE(s.reports.empty());
    bool wasAbove = false;
    for (int i = 0; i < 300 && s.reports.empty(); ++i) {
        // Sampled before the tick, so the height seen belongs to a frame that ended without a
        // report.
        wasAbove = wasAbove || s.ball->transform().position().y > 0.0f;
        s.Frames(1);
    }
    EXPECT_TRUE(wasAbove);
    EXPECT_EQ(s.reports, Reports{"Table"});
}

TEST_F(BallTest, LooseBallBouncesOnTheTableColliderAndReportsItsTag) {
    BallScene s;
    s.Frames(1);
    s.ball->transform().SetPosition({0, 1, -4});
    s.ball->Shoot({0, 0, 2}, 1.2f, 0, 0);
    ASSERT_TRUE(s.RunUntilReport());
    ASSERT_EQ(s.reports.back(), "Table");
    bool rose = false;
    for (int i = 0; i < 120 && !rose; ++i) {
        s.Frames(1);
        // The loose ball falls first, so an upward speed above 0.5 can only follow a bounce.
        rose = Body(s).velocity().y > 0.5f;
    }
    EXPECT_TRUE(rose);
    ASSERT_GE(s.reports.size(), 2u);
    // The first report came from the flight meeting the plane; this one carries the tag of the box
    // collider the loose body hit.
    EXPECT_EQ(s.reports[1], "TableTop");
    EXPECT_GT(s.ball->transform().position().y, 0.0f);
    // The ball's own drag slows the loose ball down like the flight model.
    EXPECT_GT(s.ball->dragCoefficient, 0.0f);
}

TEST_F(BallTest, FloorGuardPutsASunkenBallBackAndStopsIt) {
    BallScene s(false);  // no table top: nothing holds the ball
    s.Frames(1);
    s.ball->MakeKinematic(false);
    s.ball->transform().SetPosition({1, 0, 2});
    float lowest = 0;
    bool guarded = false;
    for (int i = 0; i < 120 && !guarded; ++i) {
        s.Frames(1);
        float y = s.ball->transform().position().y;
        // A falling ball only gets lower, so a height 0.3 above the lowest one so far means it was
        // moved. With lowest at -0.6, a return to 0 passes the -0.3 mark.
        guarded = y > lowest + 0.3f;  // jumped back up
        lowest = std::min(lowest, y);
    }
    ASSERT_TRUE(guarded);
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(s.ball->transform().position().y, -0.05f);
    // Falling 0.5 under normal gravity builds up a speed of roughly 3, so this shows that the
    // velocity was cleared along with the position.
    EXPECT_LT(glm::length(Body(s).velocity()), 0.5f);
    EXPECT_NEAR(s.ball->transform().position().x, 1.0f, 1e-3f);
}

TEST_F(BallTest, MakeKinematicParksOnlyADynamicBall) {
    BallScene s;
    s.Frames(1);
    s.ball->transform().SetPosition({1, 2, 3});
    s.ball->MakeKinematic(true);  // already kinematic: nothing happens
    EXPECT_EQ(s.ball->transform().position(), glm::vec3(1, 2, 3));

    s.ball->MakeKinematic(false);
    EXPECT_TRUE(Body(s).useGravity());
    s.Frames(2);
    // Switched on by hand so that the check below proves parking ends a running flight.
    s.ball->symFlight.SetActive(true);
    s.ball->MakeKinematic(true);
    EXPECT_EQ(s.ball->transform().position(), Ball::kParkingPosition);
    EXPECT_TRUE(Body(s).isKinematic());
    EXPECT_FALSE(Body(s).useGravity());
    EXPECT_FALSE(s.ball->symFlight.active());
    s.Frames(5);
    EXPECT_EQ(s.ball->transform().position(), Ball::kParkingPosition);
}

TEST_F(BallTest, StrokeDuringTheSwitchToDynamicDropsTheStoredVelocity) {
    BallScene s;
    s.Frames(1);
    s.ball->transform().SetPosition({0, 1, -4});
    s.ball->StartRoutine(s.ball->DoMakeDynamicAndShootWithVelocity({0, 0, 50}));
    // The routine runs up to its first wait inside StartRoutine, so the body is already dynamic
    // when the stroke arrives.
    EXPECT_FALSE(Body(s).isKinematic());
    s.ball->ShootWithVelocity({0, 2, 5});  // a stroke before the routine's waits pass
    s.Frames(3);
    EXPECT_TRUE(Body(s).isKinematic());
    EXPECT_TRUE(s.ball->symFlight.active());
    // Three frames at the stroke's speed of 5 cover 0.25 and leave z near -3.75. At the stored
    // speed of 50 they would cover about 2.5 and reach -1.5.
    EXPECT_LT(s.ball->transform().position().z, -3.0f);
}

TEST_F(BallTest, StrokeAtAHeldBallDetachesItFromTheHand) {
    BallScene s;
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->transform().SetPosition({2, 1.5f, -5});
    s.ball->MakeKinematic(false);
    s.ball->MakeKinematic(true);
    s.ball->transform().SetParent(&hand->transform(), false);
    s.ball->transform().SetLocalPosition({0, 0, 0});
    s.ball->Shoot({0, 0, 3}, 1.0f, 0, 0);
    EXPECT_EQ(s.ball->transform().parent(), nullptr);
    // The flight starts from the world position the hand gave the ball, not from its local zero.
    EXPECT_EQ(s.ball->initialPosition(), glm::vec3(2, 1.5f, -5));
    EXPECT_EQ(s.ball->symFlight.initialPosition(), glm::vec3(2, 1.5f, -5));
    hand->transform().SetPosition({0, 0, 0});
    s.Frames(2);
    EXPECT_GT(s.ball->transform().position().y, 1.0f);  // flying, not following the hand
}

TEST_F(BallTest, FlyingBallLooksAgainstItsVelocityAndFollowsTheClosedForm) {
    BallScene s;
    s.Frames(1);
    s.ball->transform().SetPosition({0, 1, -4});
    s.ball->ShootWithVelocity({0, 3, 6});
    s.Frames(10);
    float t = s.ball->symFlight.timeOfFlight;
    EXPECT_NEAR(t, 10.0f / 60.0f, 1e-5f);
    glm::vec3 want = s.ball->PositionAfterTime(t);
    EXPECT_NEAR(glm::distance(s.ball->transform().position(), want), 0.0f, 1e-5f);
    glm::vec3 v = s.ball->symFlight.Velocity(t);
    // A dot product of 1 between unit vectors means that forward points exactly against the
    // motion.
    EXPECT_NEAR(glm::dot(s.ball->transform().forward(), -glm::normalize(v)), 1.0f, 1e-4f);
}

}  // namespace
