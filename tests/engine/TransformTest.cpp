/*
 * Exercises the transform hierarchy of GameObjects: world and local pose under a parent, look-at
 * orientation, lookup by name, and Euler conversion. The cases build small scenes on the TestWorld
 * fixture, change them through setters and read back derived values, comparing vectors per axis
 * with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
using TransformTest = testing_support::TestWorld;
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform().SetPosition({1, 0, 0});
    child->transform().SetParent(&parent->transform());
    ExpectNear(child->transform().position(), {1, 0, 0});
    parent->transform().SetPosition({0, 2, 0});
    parent->transform().SetEulerAngles({0, 90, 0});  // yaw: +z turns to +x
    // The child was attached before the parent moved, so its offset is (1, 0, 0). The yaw turns +x
    // into -z, giving (0, 0, -1), and the parent's position adds (0, 2, 0).
    ExpectNear(child->transform().position(), {0, 2, -1});
    ExpectNear(parent->transform().forward(), {1, 0, 0});
    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().position(), {0, 2, -1});
    // Without a parent, local and world position must agree; a kept offset would read (1, 0, 0).
    ExpectNear(child->transform().localPosition(), {0, 2, -1});
}

TEST_F(TransformTest, LookAtPointsForwardAndKeepsUp) {
    GameObject* cam = GameObject::Create("cam");
    cam->transform().SetPosition({0, 5, -10});
    cam->transform().LookAt({0, 0, 0});
    glm::vec3 f = cam->transform().forward();
    ExpectNear(f, glm::normalize(glm::vec3(0, -5, 10)));
    EXPECT_GT(cam->transform().up().y, 0.0f);
    EXPECT_NEAR(cam->transform().right().y, 0.0f, 1e-5f) << "no roll";
    // A custom up vector rolls the camera.
    cam->transform().LookAt({0, 0, 0}, {1, 0, 0});
    EXPECT_GT(cam->transform().up().x, 0.9f * glm::length(glm::vec2(cam->transform().up())));
}

TEST_F(TransformTest, FindsDescendantsByPath) {
    GameObject* root = GameObject::Create("Player");
    GameObject* racket = GameObject::Create("Racket");
    GameObject* centre = GameObject::Create("RacketCenter");
    racket->transform().SetParent(&root->transform());
    centre->transform().SetParent(&racket->transform());
    EXPECT_EQ(root->transform().Find("Racket/RacketCenter"), &centre->transform());
    EXPECT_EQ(root->transform().Find("Racket/Nothing"), nullptr);
    EXPECT_EQ(root->transform().FindDeep("RacketCenter"), &centre->transform());
}

TEST_F(TransformTest, EulerRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(350, 45, 5)}) {
        glm::quat q = EulerToQuat(e);
        glm::quat back = EulerToQuat(QuatToEuler(q));
        // q and -q are the same rotation, hence the absolute value. Angles are not compared, since
        // different triples can describe one rotation, such as a yaw of 270 or -90 degrees.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
}
