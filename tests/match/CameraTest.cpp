/*
 * Drives CameraController by hand and checks where the camera stands and looks after moves,
 * swings, tracking and rolls. The fixture builds a camera at (0, 6, -12) and ticks the world once;
 * after that the tests call Step themselves, so the number of calls sets the elapsed time. The
 * expected values are worked out from that starting position. CameraRevolve is tested the same way
 * on an object of its own.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class CameraTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* go = GameObject::Create("MatchCamera");
        // Has to come before the tick below, because Start takes this position as the idle one.
        go->transform().SetPosition({0, 6, -12});
        camera = go->AddComponent<Camera>();
        controller = go->AddComponent<CameraController>();
        World::Current().Tick(kFrame);  // Start takes the idle state
    }
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CameraTest, IdleStateIsTakenFromTheScene) {
    ExpectNear(controller->idlePosition, {0, 6, -12}, 1e-5f);
    EXPECT_FLOAT_EQ(controller->idleFov, camera->fieldOfView);
}

TEST_F(CameraTest, ZeroLengthMoveKeepsRateAndPosition) {
    // The target is where the camera already stands, so the distance is zero and cannot divide the
    // rate, which stays 2. The later move covers 10 units, from z -12 to -2, and gives 2 / 10 =
    // 0.2.
    controller->MoveTo({0, 6, -12}, 2.0f);
    EXPECT_FLOAT_EQ(controller->moveTimeMult, 2.0f);
    controller->Step(kFrame);
    ExpectNear(controller->transform().position(), {0, 6, -12}, 1e-5f);
    controller->MoveTo({0, 6, -2}, 2.0f);
    EXPECT_FLOAT_EQ(controller->moveTimeMult, 0.2f) << "the rate is divided by the distance";
}

TEST_F(CameraTest, SpeedThreeHundredArrivesInOneFrameAndSlowMovesApproachForever) {
    controller->MoveTo({3, 2, 1}, {0, 0, 0}, 300.0f, 40.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_TRUE(controller->isLookAtSet());
    controller->Step(kFrame);
    ExpectNear(controller->transform().position(), {3, 2, 1}, 1e-5f);
    // The look point is the origin, so from (3, 2, 1) the view direction is (-3, -2, -1),
    // normalized.
    ExpectNear(controller->transform().forward(), glm::normalize(glm::vec3(-3, -2, -1)), 1e-4f);

    controller->MoveTo({0, 6, -12}, 1.0f);
    // This overload takes no look point, and the one set by the earlier move must not survive it.
    EXPECT_FALSE(controller->isLookAtSet());
    for (int i = 0; i < 60; ++i) controller->Step(kFrame);
    glm::vec3 p = controller->transform().position();
    EXPECT_GT(glm::length(p - glm::vec3(0, 6, -12)), 0.01f)
        << "an ease-out move is not there after one second";
    // (3, -4, 13) is the whole way between the two positions, about 13.9 units. After 60 steps the
    // camera has to be closer than that, but still more than 0.01 away.
    EXPECT_LT(glm::length(p - glm::vec3(0, 6, -12)), glm::length(glm::vec3(3, -4, 13)));
    // Without a look point the rotation settles on the default tilt.
    for (int i = 0; i < 600; ++i) controller->Step(kFrame);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(controller->transform().rotation(), controller->defaultRotation)), 1.0f,
                1e-4f);
}

TEST_F(CameraTest, SixteenSecondSwingEasesThereAndBack) {
    const float from = glm::radians(-120.0f), to = glm::radians(-60.0f);
    controller->RotateAround({0, 3, 0}, {0, 0, 0}, 10.0f, from, to, 16.0f);
    auto angleNow = [&] {
        glm::vec3 p = controller->transform().position();
        // Valid as the swing angle because the centre has x and z of 0. From -120 to -60 degrees
        // atan2 does not wrap, so angles can be subtracted directly.
        return std::atan2(p.z, p.x);
    };
    controller->Step(kFrame);
    float first = angleNow() - from;
    // Starts at 1 because one step is already done. That makes 480 steps, or 8 of the 16 seconds:
    // half the sweep, where the angle is midway at -90 degrees.
    for (int i = 1; i < 8 * 60; ++i) controller->Step(kFrame);
    float middle = angleNow();
    EXPECT_NEAR(middle, glm::radians(-90.0f), 1e-3f);
    // Minus the angle before the step plus the angle after it gives the turn in one frame at the
    // middle of the sweep.
    float perFrameMiddle = -angleNow();
    controller->Step(kFrame);
    perFrameMiddle += angleNow();
    EXPECT_LT(first, perFrameMiddle / 10.0f) << "slow at the start, fast in the middle";
    // Step 481 was used for the measurement, so 479 more bring the total to 960, the end of the 16
    // seconds.
    for (int i = 8 * 60 + 1; i < 16 * 60; ++i) controller->Step(kFrame);
    EXPECT_NEAR(angleNow(), to, 1e-3f);
    EXPECT_NEAR(controller->transform().position().y, 3.0f, 1e-5f);
    for (int i = 0; i < 16 * 60; ++i) controller->Step(kFrame);
    EXPECT_NEAR(angleNow(), from, 1e-3f) << "comes back in the next sweep";
    // The camera always looks at the look point.
    glm::vec3 toCentre = glm::normalize(-controller->transform().position());
    ExpectNear(controller->transform().forward(), toCentre, 1e-4f);
    controller->MoveTo({0, 6, -12}, 1.0f);
    EXPECT_FALSE(controller->rotate) << "a move stops the swing";
}

TEST_F(CameraTest, TrackingLooksAtTheWeightedClampedPoint) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({2, 3, 4});
    // With a slower turn, a single step would leave the view short of the target.
    controller->rotationSpeed = 1000.0f;  // settle at once
    controller->TrackTransform(&ball->transform(), {0, 0.4f, 0}, Vector3Range({-1, 0, -1}, {1, 1, 1}),
                               {0, 0, 0});
    controller->Step(kFrame);
    // The weights drop x and z of the ball at (2, 3, 4), so only its height moves the look point.
    glm::vec3 target(0, 1.0f, 0);  // 0.4 * 3 = 1.2, clamped to 1
    ExpectNear(controller->transform().forward(), glm::normalize(target - glm::vec3(0, 6, -12)), 1e-4f);
    EXPECT_TRUE(controller->isLookAtSet());
    controller->MoveTo({0, 6, -12}, 1.0f);
    EXPECT_EQ(controller->trackedTransform, nullptr);
}

TEST_F(CameraTest, RefreshUpRollsWithoutChangingTheView) {
    controller->transform().LookAt({0, 0, 0});
    glm::vec3 before = controller->transform().forward();
    // The camera looks along the y-z plane, so x is at right angles to the view: up can turn to it
    // fully without moving forward. Before the roll, up has no x part.
    controller->up = glm::vec3(1, 0, 0);
    controller->RefreshUp();
    ExpectNear(controller->transform().forward(), before, 1e-4f);
    EXPECT_GT(controller->transform().up().x, 0.5f);
}

TEST_F(CameraTest, RevolveKeepsDistanceAndLooksAtTheTarget) {
    GameObject* target = GameObject::Create("target");
    target->transform().SetPosition({1, 0, 1});
    GameObject* orbiter = GameObject::Create("orbiter");
    orbiter->transform().SetPosition({1, 0, 4});
    auto* revolve = orbiter->AddComponent<CameraRevolve>();
    revolve->target = &target->transform();
    revolve->rotationSpeed = 90.0f;
    revolve->Step(1.0f);
    glm::vec3 p = orbiter->transform().position();
    EXPECT_NEAR(glm::length(p - glm::vec3(1, 0, 1)), 5.0f, 1e-4f);
    // 90 degrees a second for one second turns the offset from the target off the z axis onto the
    // x axis, so z equals the target's own 1.
    EXPECT_NEAR(p.z, 1.0f, 1e-4f) << "a quarter turn about the up axis";
    ExpectNear(orbiter->transform().forward(), glm::normalize(glm::vec3(1, 0, 1) - p), 1e-4f);
}
