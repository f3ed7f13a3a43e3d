// World <-> screen conversions of cameras, including split-screen viewports and the camera's up.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using engine::Camera;
using engine::GameObject;

namespace {
class CameraTest : public testing_support::TestWorld {
protected:
    Camera* MakeCamera(glm::vec3 at, glm::vec3 lookAt, glm::vec3 up = {0, 1, 0}) {
        GameObject* go = GameObject::Create("Cam");
        go->transform().SetPosition(at);
        go->transform().LookAt(lookAt, up);
        return go->AddComponent<Camera>();
    }
    const glm::ivec2 screen{1280, 720};
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CameraTest, CentreAndHandednessOfTheCourtFrame) {
    // Facing +z, +x is on the right and +y is up: the left-handed court frame.
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}, screen), {640, 360, 10});
    glm::vec3 right = cam->WorldToScreenPoint({1, 0, 0}, screen);
    glm::vec3 up = cam->WorldToScreenPoint({0, 1, 0}, screen);
    EXPECT_GT(right.x, 640.0f);
    EXPECT_NEAR(right.y, 360.0f, 1e-3f);
    EXPECT_GT(up.y, 360.0f);
    // The top edge of the view is at the half field of view.
    float top = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 0}, screen).y, 720.0f, 0.05f);
}

TEST_F(CameraTest, ScreenConversionsRoundTripInSplitScreenViewports) {
    struct Case {
        glm::vec4 rect;
        glm::vec3 up;
    } cases[] = {
        {{0, 0, 1, 1}, {0, 1, 0}},
        {{0, 0, 0.5f, 1}, {-1, 0, 0}},    // first player's half, turned to the world's left
        {{0.5f, 0, 0.5f, 1}, {1, 0, 0}},  // second player's half
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera({0.5f, 8, -12}, {0, 0, 2}, c.up);
        cam->rect = c.rect;
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2.5f, 0, 5.88f), glm::vec3(-2, 1.5f, -3)}) {
            glm::vec3 s = cam->WorldToScreenPoint(p, screen);
            EXPECT_TRUE(cam->ContainsScreenPoint(glm::vec2(s), screen)) << p.x << "," << p.z;
            ExpectNear(cam->ScreenToWorldPoint(s, screen), p, 2e-3f);
            engine::Ray ray = cam->ScreenPointToRay(glm::vec2(s), screen);
            ExpectNear(ray.origin, cam->transform().position());
            float t = glm::dot(p - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(t), p, 2e-3f);
        }
        GameObject::Destroy(&cam->gameObject());
    }
}

TEST_F(CameraTest, UpVectorRollsTheImage) {
    // A camera whose up is the world's left sees the world's left at the top of its viewport.
    Camera* cam = MakeCamera({0, 10, 0}, {0, 0, 0.001f}, {-1, 0, 0});
    cam->rect = {0, 0, 0.5f, 1};
    glm::vec3 left = cam->WorldToScreenPoint({-1, 0, 0}, screen);
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0}, screen);
    EXPECT_NEAR(centre.x, 320.0f, 0.5f);
    EXPECT_GT(left.y, centre.y + 10.0f);
    EXPECT_NEAR(left.x, centre.x, 0.5f);
}

TEST_F(CameraTest, MainAndDrawingOrder) {
    Camera* a = MakeCamera({0, 0, -1}, {0, 0, 0});
    Camera* b = MakeCamera({0, 0, -2}, {0, 0, 0});
    a->depth = 5;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
    EXPECT_EQ(Camera::main(), b);
    a->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b}));
    engine::World::Reset();
    EXPECT_EQ(Camera::main(), nullptr);
}
