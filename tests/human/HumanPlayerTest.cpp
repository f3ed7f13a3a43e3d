// The human player driven by scripted touches: the timing of a return swipe, the 1 % movement a
// return needs, the tap serve, and the split-screen and multi-finger rules of finger capture.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "tests/human/HumanFixture.h"

namespace human_test {
namespace {

using engine::TouchPhase;

class Return : public HumanTest {
protected:
    // The opponent's stroke arriving at a human on side +1; the swipe moves `moveBy` pixels on
    // the frame whose sample lands nearest the ideal moment.
    void PlayIncoming(float moveBy) {
        human = AddHuman(+1);
        human->transform().SetPosition({0, 0, 4.0f});
        ball->transform().SetPosition({0.5f, 1.0f, -4.0f});
        ball->Shoot({1.0f, 0.0f, 4.5f}, 1.2f, 0.0f, 0.0f);
        referee.inGame = true;
        human->OnOtherPlayerHitBall(ball);
        ASSERT_TRUE(human->shotParams);
        ASSERT_TRUE(human->shotParams->canReachInTime);
        const SwingDescription& d = human->swingDesc(human->shotParams->chosenSwing);
        const float ideal = d.timeToPrepare + (human->shotParams->contactTime - d.delayTillHit);
        const float dt = static_cast<float>(engine::HeadlessRunner::kFrameTime);
        int downFrame = -1;
        Play(120, [&](int frame) {
            const float seen = human->shotParams ? human->shotParams->ballPossesionTime : 1e9f;
            if (downFrame < 0 && ideal - seen < 1.5f * dt) {
                downFrame = frame;
                return Finger(3, {400, 100}, TouchPhase::Began);
            }
            if (downFrame < 0) return engine::Input::FrameState{};
            return Finger(3, {400, 100 + moveBy}, TouchPhase::Moved);
        });
    }
    HumanPlayer* human = nullptr;
};

TEST_F(Return, PerfectlyTimedSwipeGradesBestAndReturnsTheBall) {
    PlayIncoming(60.0f);
    ASSERT_EQ(referee.hits.size(), 1u);
    EXPECT_LT(referee.hits[0].landingPosition.z, 0.0f);  // into the opponent's half
    ASSERT_FALSE(referee.qualities.empty());
    EXPECT_EQ(referee.qualities.front(), 0);
    EXPECT_NEAR(referee.hits[0].penalty, 0.0f, 1e-6f);
}

TEST_F(Return, FingerThatMovesLessThanOnePercentMakesNoReturn) {
    PlayIncoming(0.009f * kScreenW);  // below 1 % of the larger side
    EXPECT_TRUE(referee.hits.empty());
    EXPECT_TRUE(referee.qualities.empty());
}

TEST_F(Return, FingerAlreadyDownWhenTheOpponentHitsDoesNotCount) {
    human = AddHuman(+1);
    human->transform().SetPosition({0, 0, 4.0f});
    // Down and swiping before the stroke arrives...
    human->trackingTouch = true;
    human->trackingFingerId = 3;
    human->gestureTracker.AddPos({{400, 100, 0}, {400, 100, 0}, 0, 0});
    human->gestureTracker.AddPos({{400, 200, 0}, {400, 200, 0}, 0, 0});
    ball->transform().SetPosition({0.5f, 1.0f, -4.0f});
    ball->Shoot({1.0f, 0.0f, 4.5f}, 1.2f, 0.0f, 0.0f);
    referee.inGame = true;
    human->OnOtherPlayerHitBall(ball);
    // ...and kept moving afterwards without lifting: no new touch, no return.
    Play(120, [](int frame) { return Finger(3, {400, 200.0f + 5.0f * frame}, TouchPhase::Moved); });
    EXPECT_TRUE(referee.hits.empty());
}

class Serve : public HumanTest {};

TEST_F(Serve, TapServeLandsAtTheCentreOfTheOpponentsHalf) {
    HumanPlayer* human = AddHuman(-1);
    human->StartServe(ball);
    EXPECT_FALSE(human->readyToTakeServe);
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil([&] { return human->readyToTakeServe; }, 240));
    Play(30, [](int frame) {
        return Finger(1, {300, 200}, frame == 0 ? TouchPhase::Began : TouchPhase::Stationary);
    });
    ASSERT_EQ(referee.hits.size(), 1u);
    const glm::vec3 centre{0.0f, 0.0f, table->halphLength * 0.5f};
    EXPECT_NEAR(glm::distance(referee.hits[0].landingPosition, centre), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ball->PositionAfterTime(ball->flightTime()), centre), 0.0f, 0.05f);
    EXPECT_FALSE(human->isInServe());
    // A tap carries no timing error into the stroke; the bar froze where the finger went down.
    EXPECT_FLOAT_EQ(referee.hits[0].penalty, 0.0f);
    const float frozen = human->serveTimingValue();
    engine::HeadlessRunner::RunFrames(10);
    EXPECT_FLOAT_EQ(human->serveTimingValue(), frozen);
}

TEST_F(Serve, NoTouchNoServeAndTheBarKeepsWithinItsBounds) {
    HumanPlayer* human = AddHuman(-1);
    human->StartServe(ball);
    float lo = 0.0f, hi = 0.0f;
    engine::HeadlessRunner::RunUntil(
        [&] {
            lo = std::min(lo, human->serveTimingValue());
            hi = std::max(hi, human->serveTimingValue());
            return false;
        },
        600);
    EXPECT_TRUE(referee.hits.empty());
    EXPECT_TRUE(human->isInServe());
    EXPECT_FLOAT_EQ(lo, -1.0f);
    EXPECT_FLOAT_EQ(hi, 1.0f);
}

class Aim : public HumanTest {};

// Swipes in screen pixels from a camera behind the human's end (side +1), ball near the human.
TEST_F(Aim, SwipeDirectionChoosesDepthSideAndDefence) {
    CameraController* camera = AddCamera({0.0f, 0.0f, 1.0f, 1.0f}, +1);
    HumanPlayer* human = AddHuman(+1, camera);
    human->transform().SetPosition({0, 0, 4.0f});
    ball->transform().SetPosition({0.3f, 0.5f, 4.0f});
    human->ball = ball;
    const MathEx::Range depth = human->GetZRange(0.0f);
    const float hl = table->halphLength;
    struct Case {
        glm::vec2 from, to;
        float depthFraction;  // of the half length, into the opponent's half
        int screenSide;       // where the landing point shows on screen relative to the ball, 0 = same x
        bool defence;
    };
    const Case cases[] = {
        {{400, 100}, {400, 300}, depth.max, 0, false},   // straight away: the far end, the ball's x
        {{400, 100}, {460, 300}, -1.0f, +1, false},      // slanted right: lands right
        {{400, 300}, {400, 100}, depth.max, 0, true},    // toward the own end: defence
        {{400, 300}, {460, 100}, -1.0f, +1, true},       // pulled back to the right: still lands right
        {{300, 200}, {500, 200}, depth.min, +1, false},  // purely sideways: short, far to the side
    };
    engine::Camera* cam = camera->GetComponent<engine::Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        human->gestureTracker.Clear();
        human->gestureTracker.AddPos({{c.from, 0}, {c.from, 0}, 0, 0});
        human->gestureTracker.AddPos({{c.to, 0}, {c.to, 0}, 0, 0});
        const glm::vec3 p = human->AimFromGestureTracker(0.0f);
        EXPECT_EQ(human->isDefenseShot, c.defence);
        EXPECT_LT(p.z, 0.0f);
        if (c.depthFraction >= 0.0f) {
            EXPECT_NEAR(p.z, -hl * c.depthFraction, 1e-3f);
        }
        const float dx = cam->WorldToScreenPoint(p).x - cam->WorldToScreenPoint({0.3f, 0.0f, p.z}).x;
        if (c.screenSide == 0) {
            EXPECT_NEAR(p.x, 0.3f, 1e-3f);
        } else {
            EXPECT_GT(dx * static_cast<float>(c.screenSide), 1.0f);
        }
    }
}

class Capture : public HumanTest {};

TEST_F(Capture, SplitScreenFingerIsFollowedOnlyByItsHalfsPlayer) {
    referee.split = true;
    CameraController* left = AddCamera({0.0f, 0.0f, 0.5f, 1.0f}, -1);
    CameraController* right = AddCamera({0.5f, 0.0f, 0.5f, 1.0f}, +1);
    HumanPlayer* a = AddHuman(-1, left);
    HumanPlayer* b = AddHuman(+1, right);
    engine::Input::FrameState f = Finger(7, {200, 300}, TouchPhase::Began);
    engine::Touch second = f.touches[0];
    second.fingerId = 8;
    second.position = {650, 300};
    f.touches.push_back(second);
    engine::Input::SetFrame(f);
    a->TryToTrackTouch(0.0f);
    b->TryToTrackTouch(0.0f);
    EXPECT_EQ(a->trackingFingerId, 7);
    EXPECT_EQ(b->trackingFingerId, 8);
    EXPECT_EQ(a->gestureTracker.FirstPos(), glm::vec3(200, 300, 0));
    EXPECT_EQ(b->gestureTracker.FirstPos(), glm::vec3(650, 300, 0));
    EXPECT_TRUE(display.alert.empty());  // two players, two fingers: no warning

    // The left finger ending is not the right player's business.
    f.touches[0].phase = TouchPhase::Ended;
    f.touches[1].phase = TouchPhase::Moved;
    engine::Input::SetFrame(f);
    EXPECT_TRUE(a->GetIsButtonUp());
    EXPECT_FALSE(b->GetIsButtonUp());

    // Without touches the mouse stands in, routed by the same halves.
    a->trackingTouch = b->trackingTouch = false;
    engine::Input::FrameState mouse;
    mouse.mousePresent = true;
    mouse.mousePosition = {600, 100};
    mouse.mouseButtons[0] = mouse.mouseDown[0] = true;
    engine::Input::SetFrame(mouse);
    EXPECT_FALSE(a->GetIsButtonDown());
    EXPECT_TRUE(b->GetIsButtonDown());
    engine::Input::SetFrame({});
}

TEST_F(Capture, TwoFingersOutsideSplitScreenShowTheWarningUntilOneLifts) {
    HumanPlayer* human = AddHuman(-1);
    engine::Input::FrameState f = Finger(1, {100, 100}, TouchPhase::Began);
    f.touches.push_back(f.touches[0]);
    f.touches[1].fingerId = 2;
    engine::Input::SetFrame(f);
    human->TryToTrackTouch(0.0f);
    EXPECT_EQ(display.alert, "请只用一根手指控制游戏！现在有 2 根手指在触摸屏幕…");
    EXPECT_EQ(human->trackingFingerId, 1);  // the first finger down is the one followed
    f.touches.pop_back();
    f.touches[0].phase = TouchPhase::Moved;
    engine::Input::SetFrame(f);
    human->TryToTrackTouch(0.01f);
    EXPECT_TRUE(display.alert.empty());
    engine::Input::SetFrame({});
}

}  // namespace
}  // namespace human_test
