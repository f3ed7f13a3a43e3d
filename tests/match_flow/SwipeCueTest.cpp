// The swipe cue: a ring on the coming ball that closes at the moment a return's swipe grades best,
// shown while a person learns (the lesson, the first two career groups) unless 游戏设置 says
// otherwise.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui2d/Sprite.h"
#include "match/MatchUI.h"
#include "match/SwipeCue.h"
#include "players/HumanPlayer.h"
#include "players/ShotParameters.h"
#include "progression/CareerGameMode.h"
#include "tests/match_flow/MatchFlowFixture.h"

namespace match_flow_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kClosedSize = UISwipeCue::kClosed;
constexpr float kWidestSize = UISwipeCue::kWidest;

std::shared_ptr<MatchParameters> Career(int group) {
    auto p = std::make_shared<MatchParameters>();
    CareerGameMode* ladder = CareerGameMode::instance();
    if (!ladder || group >= static_cast<int>(ladder->groups.size())) return p;
    const CareerPlayer& opponent = ladder->groups[static_cast<std::size_t>(group)].playerDefs.front();
    p->SetCareer(std::make_shared<CareerPlayer>(opponent), {1, 11, opponent.playerDef}, {});
    return p;
}

class SwipeCue : public MatchFlowTest {
protected:
    void TearDown() override {
        swipe_cue::SetMode(swipe_cue::Mode::Newcomer);
        MatchFlowTest::TearDown();
    }
    static void Tick(const engine::Input::FrameState& input = {}) {
        engine::Input::SetFrame(input);
        engine::World::Current().Tick(kFrame);
    }
    static engine::Input::FrameState Finger(engine::TouchPhase phase, glm::vec2 at) {
        engine::Input::FrameState s;
        s.touches.push_back({7, at, {0, 0}, phase});
        return s;
    }
    bool RingShown() const {
        return ui->swipeCue.ring && ui->swipeCue.ring->gameObject().activeInHierarchy();
    }
};

TEST_F(SwipeCue, ShownWhileLearningUnlessTheSettingSaysOtherwise) {
    auto league = std::make_shared<MatchParameters>();
    league->gameMode = GameMode::GameModeLeague;
    auto lesson = std::make_shared<MatchParameters>();
    lesson->SetTutorial();
    struct Case {
        swipe_cue::Mode mode;
        std::shared_ptr<MatchParameters> match;
        bool shown;
        const char* what;
    } cases[] = {
        {swipe_cue::Mode::Newcomer, lesson, true, "the lesson"},
        {swipe_cue::Mode::Newcomer, Career(0), true, "the first group"},
        {swipe_cue::Mode::Newcomer, Career(1), true, "the second group"},
        {swipe_cue::Mode::Newcomer, Career(2), false, "the third group"},
        {swipe_cue::Mode::Newcomer, league, false, "a league match"},
        {swipe_cue::Mode::Always, league, true, "always"},
        {swipe_cue::Mode::Always, Career(2), true, "always"},
        {swipe_cue::Mode::Off, lesson, false, "off"},
        {swipe_cue::Mode::Off, Career(0), false, "off"},
    };
    for (const Case& c : cases) {
        swipe_cue::SetMode(c.mode);
        EXPECT_EQ(swipe_cue::ShownFor(*c.match), c.shown) << c.what;
    }
}

// Played as a person who watches the ring: the finger goes down the frame before it closes and
// moves in the frame it closes, so the swipe is complete at that moment; it grades best.
TEST_F(SwipeCue, TheRingClosesWhenTheSwipeGradesBest) {
    StartMatch(Career(0));
    auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    ASSERT_NE(human, nullptr);
    ASSERT_TRUE(human->showSwipeCue);
    ui->OnVSClick();  // past the opening screen
    for (int i = 0; i < 300 && !human->readyToTakeServe; ++i) Tick();
    ASSERT_TRUE(human->readyToTakeServe);
    Tick(Finger(engine::TouchPhase::Began, {640, 200}));  // a tap serves to the middle
    Tick(Finger(engine::TouchPhase::Ended, {640, 200}));
    for (int i = 0; i < 400 && !human->shotParams; ++i) Tick();
    ASSERT_NE(human->shotParams, nullptr) << "the computer player did not return the serve";
    float lastSize = 1e9f;
    bool shrank = true, seen = false;
    const float step = static_cast<float>(kFrame) * match->setup.timeScale;
    // The ring closes by this much in a frame; it is closed at its smallest size.
    auto closedIn = [&](float size) {
        const float perFrame = (lastSize - size);
        return perFrame > 0.0f ? (size - kClosedSize) / perFrame : 1e9f;
    };
    // Watching the ring: once it is two frames from closed, the finger goes down in the next
    // frame and moves in the frame it closes.
    while (human->shotParams) {
        Tick();
        if (!RingShown()) continue;
        const float size = ui->swipeCue.ring->size.x;
        const bool twoFramesLeft = seen && closedIn(size) <= 2.0f;
        shrank = shrank && size <= lastSize;
        seen = true;
        lastSize = size;
        if (twoFramesLeft) break;
    }
    ASSERT_NE(human->shotParams, nullptr) << "the ring never came near closing";
    EXPECT_TRUE(shrank) << "the ring grew";
    Tick(Finger(engine::TouchPhase::Began, {640, 120}));
    Tick(Finger(engine::TouchPhase::Moved, {640, 200}));
    // Within a frame of closed: the picture a person presses on.
    const float perFrame = (kWidestSize - kClosedSize) / swipe_cue::kLead * step;
    EXPECT_LE(ui->swipeCue.ring->size.x - kClosedSize, perFrame)
        << "the swipe did not come as the ring closed";
    ASSERT_TRUE(human->CanCompleteSwing());
    EXPECT_NEAR(human->GetTiming(), 0.0f, step) << "the ring closed off the graded moment";
    EXPECT_EQ(human->lastQuality, 0);
    Tick();
    EXPECT_FALSE(RingShown()) << "the ring stayed after the swipe";
}

TEST_F(SwipeCue, NoRingWhereItIsNotShown) {
    swipe_cue::SetMode(swipe_cue::Mode::Off);
    StartMatch(Career(0));
    auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    ASSERT_NE(human, nullptr);
    EXPECT_FALSE(human->showSwipeCue);
    ui->OnVSClick();
    for (int i = 0; i < 300 && !human->readyToTakeServe; ++i) Tick();
    Tick(Finger(engine::TouchPhase::Began, {640, 200}));
    Tick(Finger(engine::TouchPhase::Ended, {640, 200}));
    for (int i = 0; i < 400; ++i) {
        Tick();
        ASSERT_FALSE(RingShown());
    }
}

}  // namespace
}  // namespace match_flow_test
