// A press that a 2D widget takes belongs to the widget: the pause button pauses the match and the
// serving person's swipe never starts from it.
#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui2d/Widget.h"
#include "match/MatchUI.h"
#include "match/UIPauseDialog.h"
#include "players/HumanPlayer.h"
#include "players/ShotParameters.h"
#include "tests/match_flow/MatchFlowFixture.h"

namespace match_flow_test {
namespace {

// Sends one press through the touch input of a running match and checks who gets it, the pause
// button or the person about to serve. ReadyServer has to come first, as it starts the match and
// runs it until the player at index 0 may serve. Press then plays a whole touch at a given point,
// and the two tests differ only in where that point lies.
class WidgetPress : public MatchFlowTest {
protected:
    HumanPlayer* ReadyServer() {
        auto p = std::make_shared<MatchParameters>();
        p->gameMode = GameMode::GameModeArcade;
        StartMatch(p);
        auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
        EXPECT_NE(human, nullptr);
        if (!human) return nullptr;
        // Waits 120 frames at most, so a serve that never becomes ready fails below instead of
        // hanging the test.
        for (int i = 0; i < 120 && !human->readyToTakeServe; ++i) engine::HeadlessRunner::RunFrames(1);
        EXPECT_TRUE(human->readyToTakeServe);
        return human;
    }
    // Began, Ended and an empty frame get one tick each, so press and release arrive in separate
    // frames and no touch stays behind in the input.
    static void Press(glm::vec2 at) {
        engine::Input::FrameState s;
        s.touches.push_back({0, at, {0, 0}, engine::TouchPhase::Began});
        engine::Input::SetFrame(s);
        engine::World::Current().Tick(1.0 / 60.0);
        s.touches[0].phase = engine::TouchPhase::Ended;
        engine::Input::SetFrame(s);
        engine::World::Current().Tick(1.0 / 60.0);
        engine::Input::SetFrame({});
        engine::World::Current().Tick(1.0 / 60.0);
    }
};

TEST_F(WidgetPress, PauseButtonPausesAndStartsNoServe) {
    HumanPlayer* human = ReadyServer();
    ASSERT_NE(human, nullptr);
    Press(ui->pauseButton->GetComponent<engine::ui2d::Widget>()->screenCenter());
    EXPECT_TRUE(ui->pauseDialog->isOpen());
    ASSERT_TRUE(human->isInServe());
    EXPECT_FALSE(human->serveFlight->thrownServeBall);
    EXPECT_FALSE(human->trackingTouch);
}

TEST_F(WidgetPress, PressOnTheCourtStillThrowsTheServeBall) {
    HumanPlayer* human = ReadyServer();
    ASSERT_NE(human, nullptr);
    Press({640.0f, 300.0f});
    EXPECT_FALSE(ui->pauseDialog->isOpen());
    // The serve may already be over after the three ticks, and serveFlight is read only while it
    // is not.
    EXPECT_TRUE(!human->isInServe() || human->serveFlight->thrownServeBall);
}

}  // namespace
}  // namespace match_flow_test
