// The tutorial's hand: its stroke over the 3D view, the bulge, the repeats and the trail's erase.
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Sprite.h"
#include "tests/support/TestWorld.h"
#include "ui/widgets/UIHand.h"

namespace {

// Each test starts with a 1280x720 screen, a camera looking at the origin from (0, 5, -12) and a
// freshly built hand that has had one tick.
class Hand : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetScreenSize(1280, 720);
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform().SetPosition({0.0f, 5.0f, -12.0f});
        cameraObject->transform().LookAt({0.0f, 0.0f, 0.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
        hand = UIHand::Build(canvas);
        hand->worldCamera = camera;
        // A counter rather than a flag, so a test can tell one finished stroke from several.
        hand->onComplete = [this] { ++completed; };
        Tick();
    }
    void Tick() { engine::World::Current().Tick(1.0 / 60.0); }
    // Uses the camera's pose at the moment of the call, so a point must be projected again after
    // the camera moves.
    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static void ExpectNear(glm::vec2 a, glm::vec2 b) {
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }
    engine::Camera* camera = nullptr;
    UIHand* hand = nullptr;
    int completed = 0;
};

TEST_F(Hand, StrokeRunsFromStartToEndWithItsBulgeAndFollowsTheCamera) {
    EXPECT_FALSE(hand->isShown());
    const glm::vec3 from{1.0f, 1.0f, -4.0f}, to{-2.5f, 1.0f, 5.88f};
    hand->PointFromTo(from, to, 0.15f);
    ASSERT_TRUE(hand->isShown());
    const glm::vec2 start = Screen(from), end = Screen(to);
    ExpectNear(hand->hand->layout().origin, start);
    ExpectNear(hand->endSprite->layout().origin, end);
    EXPECT_NEAR(hand->trail->size.y, 0.0f, 1e-3f);

    // 40 ticks are 0.67 s, about half of a stroke's 1.33 s.
    for (int i = 0; i < 40; ++i) Tick();  // half way and a little
    // The hand's own time is read instead of assumed, so the expected position below belongs to
    // exactly the frame being checked.
    const float t = hand->time_;
    ASSERT_GT(t, 0.4f);
    ASSERT_LT(t, 0.6f);
    // Ease-in and ease-out along the way: t = 0.5 gives 0.5, but t = 0.4 gives only 0.16 * 2.2 =
    // 0.352.
    const float h = t * t * (3.0f - 2.0f * t);
    const glm::vec2 d = end - start;
    // Perpendicular to the stroke and zero at both ends. It follows t, not the eased h, and peaks
    // at t = 0.5 with 15% of the stroke's length on screen.
    const glm::vec2 bulge = glm::vec2(d.y, -d.x) * 0.15f * std::sin(t * glm::pi<float>());
    ExpectNear(hand->hand->layout().origin, start + d * h + bulge);
    // The trail's size is in canvas units; the scale turns it into screen pixels, the unit of d.
    const float scale = hand->trail->layout().canvasScale;
    EXPECT_NEAR(hand->trail->size.y * scale, glm::length(d) * h, 0.5f);
    // The stroke grows from its start along the way to its end.
    const float angle = hand->trail->layout().rotation;
    // The trail's own up axis after its rotation. A dot product above 0.999 allows about 2.5
    // degrees off the stroke's direction.
    const glm::vec2 up{-std::sin(angle), std::cos(angle)};
    EXPECT_GT(glm::dot(up, glm::normalize(d)), 0.999f);

    // The stroke stays anchored to the world point when the camera moves.
    camera->transform().SetPosition({2.0f, 6.0f, -11.0f});
    camera->transform().LookAt({0.0f, 0.0f, 0.0f});
    Tick();
    ExpectNear(hand->startSprite->layout().origin, Screen(from));
}

TEST_F(Hand, RepeatsEveryStrokeErasingTheTrailForTwoFramesAndHidesWhole) {
    hand->PointFromTo({0.0f, 1.0f, -4.0f}, {0.0f, 1.0f, 5.0f}, 0.0f);
    const float trailTime = hand->trailRend->time;
    ASSERT_GT(trailTime, 0.0f);
    // A stroke takes 1/0.75 s of real time, whatever the game's pace: the lesson stops the game.
    engine::Time::SetTimeScale(0.0f);
    int frames = 0;
    // The cap of 200 makes a hand that never finishes fail the checks below instead of hanging the
    // test.
    while (completed == 0 && frames < 200) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(completed, 1);
    // 1.333 s at 60 ticks a second is 80 frames.
    EXPECT_NEAR(frames, 80, 1);
    // A negative time is how the trail is erased; the next tick must bring the old value back.
    EXPECT_LT(hand->trailRend->time, 0.0f);
    Tick();
    EXPECT_FLOAT_EQ(hand->trailRend->time, trailTime);
    // With the tick above, 171 frames since the first stroke ended: room for two more strokes of
    // 80, not for a third.
    for (int i = 0; i < 170; ++i) Tick();
    EXPECT_EQ(completed, 3);
    engine::Time::SetTimeScale(1.0f);

    hand->Hide(true);
    for (engine::ui2d::Sprite* s : {hand->hand, hand->trail, hand->startSprite, hand->endSprite})
        EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_FALSE(hand->trailRend->gameObject().activeSelf());
    // Two seconds, longer than one whole stroke, so a stroke still running unseen would be
    // counted.
    for (int i = 0; i < 120; ++i) Tick();
    EXPECT_EQ(completed, 3) << "a hidden hand draws no strokes";
}

}  // namespace
