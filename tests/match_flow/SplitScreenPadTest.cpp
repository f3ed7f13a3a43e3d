// Split screen on a desktop: upright halves side by side, the first person on touch (scripted),
// the second on a game controller whose button and stick are scripted here.
#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "match/MatchUI.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "tests/match_flow/MatchFlowFixture.h"

namespace match_flow_test {
namespace {

// Presses the controller's A button for a few frames when the player should swing, stick held
// towards `aim`, and counts what it did.
class ScriptedPad {
public:
    explicit ScriptedPad(HumanPlayer* p, glm::vec2 aim) : player_(p), aim_(aim) {}
    void AddTo(engine::Input::FrameState& frame, float dt) {
        engine::Gamepad g;
        g.id = 7;
        g.leftStick = aim_;
        if (held_ == 0 && Wants(dt)) held_ = 1;
        if (held_ > 0) {
            g.held[0] = held_ <= kHoldFrames;
            g.down[0] = held_ == 1;
            g.up[0] = held_ == kHoldFrames + 1;
            if (++held_ > kHoldFrames + 1) held_ = 0;
        }
        frame.gamepads.push_back(g);
    }
    int serves = 0, swings = 0;

private:
    static constexpr int kHoldFrames = 6;
    bool Wants(float dt) {
        if (player_->isInServe()) {
            if (!player_->readyToTakeServe || player_->serveFlight->thrownServeBall ||
                servedFor_ == player_->serveFlight.get())
                return false;
            servedFor_ = player_->serveFlight.get();
            ++serves;
            return true;
        }
        const ShotParameters* sp = player_->shotParams.get();
        if (!sp || sp == swungFor_) return false;
        // Down one frame before the ideal moment: the swipe registers when the finger has moved.
        if (sp->ballPossesionTime < sp->timeWhenShouldStartSwipe - player_->fwdTime - 1.5f * dt) return false;
        swungFor_ = sp;
        ++swings;
        return true;
    }
    HumanPlayer* player_;
    glm::vec2 aim_;
    int held_ = 0;
    const void* servedFor_ = nullptr;
    const void* swungFor_ = nullptr;
};

TEST_F(MatchFlowTest, DesktopSplitScreenSecondPlayerServesAndReturnsWithAController) {
    auto p = std::make_shared<MatchParameters>();
    p->SetSplitScreen();
    StartMatch(p);
    ASSERT_EQ(match->cameras.size(), 2u);
    // Upright halves side by side.
    EXPECT_EQ(ui->cameraSetup, MatchUI::kUprightCameraSetup);
    for (CameraController* c : match->cameras) EXPECT_EQ(c->up, glm::vec3(0.0f, 1.0f, 0.0f));
    auto* first = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    auto* second = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(1));
    ASSERT_TRUE(first && second);
    // The first controller and the keys are the second person's; the first plays on the mouse
    // or a second controller.
    ASSERT_NE(first->padFinger, nullptr);
    EXPECT_EQ(first->padFinger->gamepad, 1);
    EXPECT_FALSE(first->padFinger->keyboard);
    ASSERT_NE(second->padFinger, nullptr);
    EXPECT_EQ(second->padFinger->gamepad, 0);
    EXPECT_TRUE(second->padFinger->keyboard);

    Point(1);  // the second person serves the next point
    ASSERT_EQ(server(), 1);
    ScriptedHuman::Settings steady;
    steady.timingNoise = 0.0f;
    steady.missChance = 0.0f;
    steady.seed = 5;
    ScriptedHuman person(first, match->cameras[0]->GetComponent<engine::Camera>(), steady);
    ScriptedPad pad(second, {0.4f, 1.0f});

    const float dt = 1.0f / 60.0f;
    const int pointsBefore = match->score.totalScores[0] + match->score.totalScores[1];
    for (int i = 0; i < 60 * 30 && match->numShotsInPoint() < 3; ++i) {
        engine::Input::FrameState frame;
        person.AddTouches(frame);
        pad.AddTo(frame, dt);
        engine::Input::SetFrame(frame);
        engine::World::Current().Tick(dt);
        ASSERT_EQ(match->score.totalScores[0] + match->score.totalScores[1], pointsBefore)
            << "the point ended before the second person's return";
    }
    // Serve by the controller, the person's return, the controller's return.
    EXPECT_EQ(match->numShotsInPoint(), 3);
    EXPECT_EQ(pad.serves, 1);
    EXPECT_GE(pad.swings, 1);
    EXPECT_EQ(match->activePlayerTag, 0);
    EXPECT_EQ(second->lastQuality, 0) << "a press at the ideal moment is the best timing";
    // The stick leant right of straight on: the aim is off the middle towards that side of the
    // second person's view, which looks down -z, so towards -x on the court.
    EXPECT_LT(second->lastAim.x, 0.0f);
    EXPECT_LT(second->lastAim.z, 0.0f);
}

}  // namespace
}  // namespace match_flow_test

namespace match_flow_test {
namespace {

TEST_F(MatchFlowTest, TabletLayoutTurnsTheHalvesAndKeepsBothOnTouch) {
    GameMatchController::SetSplitScreenLayout(GameMatchController::SplitScreenLayout::Tablet);
    auto p = std::make_shared<MatchParameters>();
    p->SetSplitScreen();
    StartMatch(p);
    EXPECT_EQ(ui->cameraSetup, MatchUI::kTabletCameraSetup);
    EXPECT_EQ(match->cameras[0]->up, glm::vec3(-1.0f, 0.0f, 0.0f));
    auto* first = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    auto* second = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->padFinger, nullptr);
    EXPECT_EQ(second->padFinger, nullptr);
    GameMatchController::SetSplitScreenLayout(GameMatchController::SplitScreenLayout::Desktop);
}

}  // namespace
}  // namespace match_flow_test
