// The instant replay on a real match played by a scripted person against the computer: what is
// played back is what was recorded, the match goes on exactly as before, and only long rallies
// replay by themselves (unless the setting says no).
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Widget.h"
#include "match/CameraController.h"
#include "match/InstantReplay.h"
#include "match/MatchUI.h"
#include "match/ReplayPolicy.h"
#include "match/ReplayRecording.h"
#include "match/UIPauseDialog.h"
#include "physics/Ball.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "tests/match_flow/MatchFlowFixture.h"

namespace match_flow_test {
namespace {

class Replay : public MatchFlowTest {
protected:
    void SetUp() override {
        MatchFlowTest::SetUp();
        MatchController::showReplays = true;
    }
    void TearDown() override {
        person.reset();
        MatchController::showReplays = false;
        MatchFlowTest::TearDown();
    }
    void Start(int points = 11, int opponent = 0, unsigned seed = 11) {
        auto p = std::make_shared<MatchParameters>();
        p->gameMode = GameMode::GameModeArcade;
        p->numPointsInGame = points;
        p->SetPlayerDefIndex(opponent);
        StartMatch(p);
        match->onPointCredited = [this](PlayerBase* winner, FaultReason, int strokes) {
            pointStrokes.push_back(strokes);
            lastWinner = winner ? winner->playerTag : -1;
        };
        auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
        ASSERT_NE(human, nullptr);
        ScriptedHuman::Settings s;
        s.seed = seed;
        person = std::make_unique<ScriptedHuman>(human, match->cameras[0]->GetComponent<engine::Camera>(), s);
    }
    // The person plays until `done` holds (or a long budget of frames runs out).
    bool PlayUntil(const std::function<bool()>& done, int frames = 60 * 60 * 20) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            ScriptedHuman::RunFrame({person.get()});
        }
        return done();
    }
    static void Frame(const engine::Input::FrameState& s = {}) {
        engine::Input::SetFrame(s);
        engine::World::Current().Tick(1.0 / 60.0);
    }
    static void Tap(glm::vec2 at) {
        engine::Input::FrameState s;
        s.touches.push_back({0, at, {0, 0}, engine::TouchPhase::Began});
        Frame(s);
        s.touches[0].phase = engine::TouchPhase::Ended;
        Frame(s);
    }
    InstantReplay* replay() const { return match->replay; }

    std::unique_ptr<ScriptedHuman> person;
    std::vector<int> pointStrokes;
    int lastWinner = -1;
};

// A newcomer's matches against the first training partners: only points worth it replay by
// themselves, at most one point in four and never two in a row.
TEST_F(Replay, OnlyPointsWorthItReplayByThemselvesAndNotOftenerThanOneInFour) {
    constexpr int kMatches = 20;
    int points = 0, replays = 0, longRallies = 0;
    for (int m = 0; m < kMatches; ++m) {
        SCOPED_TRACE("match " + std::to_string(m));
        if (m > 0) Restart();
        pointStrokes.clear();
        Start(7, m % 3, 100 + m);
        int lastReplayed = -ReplayPolicy::kPointsPerReplay;
        ASSERT_TRUE(PlayUntil([&] {
            if (replay()->playing()) {
                const int point = static_cast<int>(pointStrokes.size());
                const int strokes = pointStrokes.back();
                EXPECT_GE(strokes, ReplayPolicy::kStrokesForALongestRally);
                EXPECT_GE(point - lastReplayed, ReplayPolicy::kPointsPerReplay) << "replays too close";
                lastReplayed = point;
                ++replays;
                replay()->Skip();
            }
            return match->isGameDone;
        }));
        points += static_cast<int>(pointStrokes.size());
        for (int strokes : pointStrokes) longRallies += strokes >= ReplayPolicy::kStrokesForALongestRally;
    }
    std::printf(
        "[replays] %d automatic replays over %d points of %d matches (%d rallies of %d strokes or more)\n",
        replays, points, kMatches, longRallies, ReplayPolicy::kStrokesForALongestRally);
    EXPECT_GT(replays, 0) << "no rally was worth a replay";
    EXPECT_LE(replays * ReplayPolicy::kPointsPerReplay, points);
}

TEST_F(Replay, SettingOffMeansNoAutomaticReplay) {
    MatchController::SetAutomaticReplay(false);
    Start(5);
    int replays = 0;
    ASSERT_TRUE(PlayUntil([&] {
        if (replay()->playing()) ++replays, replay()->Skip();
        return match->isGameDone;
    }));
    EXPECT_EQ(replays, 0);
    EXPECT_TRUE(replay()->hasReplay());  // still recorded: R or the pause dialog can show it
    MatchController::SetAutomaticReplay(true);
}

TEST_F(Replay, PlaybackShowsTheRecordedBallAndGoesOnExactlyAsBefore) {
    Start();
    ASSERT_TRUE(PlayUntil([&] { return replay()->playing(); }));
    const ReplayRecording& rec = replay()->lastPoint();
    ASSERT_GT(rec.size(), 60u);
    const int winner = lastWinner;
    const std::size_t pointsBefore = pointStrokes.size();
    const auto totals = match->score.totalScores;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(match->ui->replayMark->gameObject().activeSelf());

    // Frame by frame, the ball is where the recording has it, and the clock runs at 0.35x.
    const float t0 = replay()->playbackTime();
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_TRUE(replay()->playing());
        EXPECT_EQ(match->ball->transform().position(), rec.Sample(replay()->playbackTime()).ball.position);
    }
    EXPECT_NEAR(replay()->playbackTime() - t0, 30.0f / 60.0f * InstantReplay::kSpeed * match->timeScale,
                1e-3f);
    for (std::size_t i = 0; i < rec.size(); i += 7) {
        replay()->ShowMoment(rec[i].time);
        EXPECT_EQ(match->ball->transform().position(), rec[i].ball.position) << "moment " << i;
    }

    // A tap skips it; the next frame the match is back at its pace with its score and server.
    Tap({640.0f, 360.0f});
    Frame();
    EXPECT_FALSE(replay()->playing());
    EXPECT_FALSE(match->ui->replayMark->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), match->timeScale);
    EXPECT_FALSE(match->isPaused);
    EXPECT_EQ(match->score.totalScores, totals);
    ASSERT_TRUE(
        PlayUntil([&] { return match->servingPlayer != nullptr && match->numShotsInPoint() == 0; }, 600));
    // The replayed point's winner serves the next one, and nothing was scored meanwhile.
    EXPECT_EQ(match->servingPlayer->playerTag, winner);
    EXPECT_EQ(pointStrokes.size(), pointsBefore);
    EXPECT_EQ(match->score.totalScores, totals);
}

// Whatever the clock says when a replay starts (a lesson's slow motion after the tutorial, a
// pause, the match's own pace), it plays at the match's pace and gives that clock back.
TEST_F(Replay, PlaysAtTheMatchsPaceWhateverTheTimeScaleItStartsIn) {
    Start();
    ASSERT_TRUE(PlayUntil([&] { return pointStrokes.size() >= 1 && !replay()->playing(); }));
    if (replay()->playing()) replay()->Skip();
    Frame();  // the person's finger is lifted
    for (float scale : {0.02f, 0.0f, match->timeScale, 1.0f}) {
        engine::Time::SetTimeScale(scale);
        ASSERT_TRUE(replay()->Play(nullptr)) << scale;
        const float t0 = replay()->playbackTime();
        for (int i = 0; i < 60; ++i) Frame();
        ASSERT_TRUE(replay()->playing()) << scale;
        EXPECT_NEAR(replay()->playbackTime() - t0, InstantReplay::kSpeed * match->timeScale, 1e-3f) << scale;
        replay()->Skip();
        Frame();
        EXPECT_FALSE(replay()->playing()) << scale;
        EXPECT_EQ(engine::Time::timeScale(), scale);
    }
    engine::Time::SetTimeScale(match->timeScale);
}

// A recording takes room as a point needs it, keeps it for the next point, and past its limit
// keeps the last part of a point.
TEST(ReplayRecordingRing, GrowsToTheLongestPointThenKeepsItsLastPart) {
    ReplayRecording rec(4);
    EXPECT_EQ(rec.allocated(), 0u);
    auto record = [&rec](int frames) {
        rec.Clear();
        for (int i = 0; i < frames; ++i) {
            rec.Next().time = static_cast<float>(i);
            rec.Commit();
        }
    };
    record(3);
    EXPECT_EQ(rec.allocated(), 3u);
    EXPECT_EQ(rec.endTime(), 2.0f);
    record(6);
    EXPECT_EQ(rec.allocated(), 4u);
    EXPECT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec.startTime(), 2.0f);
    EXPECT_EQ(rec.endTime(), 5.0f);
    record(2);
    EXPECT_EQ(rec.allocated(), 4u);
    EXPECT_EQ(rec.startTime(), 0.0f);
    EXPECT_EQ(rec.endTime(), 1.0f);
}

// Nobody can watch a replay of a headless match, an online one or the lesson: nothing is recorded.
TEST_F(Replay, NothingIsRecordedWhereNoReplayCanBeShown) {
    MatchController::showReplays = false;
    Start();
    ASSERT_TRUE(PlayUntil([&] { return pointStrokes.size() >= 2; }));
    EXPECT_FALSE(replay()->hasReplay());
    EXPECT_EQ(replay()->lastPoint().allocated(), 0u);
    EXPECT_FALSE(match->RequestReplay());

    MatchController::showReplays = true;
    match->replayAllowed = false;
    const std::size_t before = pointStrokes.size();
    ASSERT_TRUE(PlayUntil([&] { return pointStrokes.size() >= before + 1; }));
    EXPECT_FALSE(replay()->hasReplay());
    match->replayAllowed = true;
    ASSERT_TRUE(PlayUntil([&] { return replay()->hasReplay(); }));
    EXPECT_LT(replay()->lastPoint().allocated(), replay()->lastPoint().limit());
}

TEST_F(Replay, PauseDialogAndKeyReplayAnyPointButNotInTheTutorial) {
    Start();
    ASSERT_TRUE(PlayUntil([&] { return pointStrokes.size() >= 1 && !replay()->playing(); }));
    if (replay()->playing()) replay()->Skip();
    Frame();  // the person's finger is lifted

    match->ui->showPauseMenu();
    ASSERT_TRUE(match->ui->pauseDialog->isOpen());
    Frame();  // shown for a frame before the person taps it
    Tap(match->ui->pauseDialog->replayButton->GetComponent<engine::ui2d::Widget>()->screenCenter());
    EXPECT_FALSE(match->ui->pauseDialog->isOpen());
    EXPECT_TRUE(replay()->playing());
    replay()->Skip();
    Frame();
    EXPECT_EQ(engine::Time::timeScale(), match->timeScale);

    engine::Input::FrameState r;
    r.keysDown = {"r"};
    Frame(r);
    EXPECT_TRUE(replay()->playing());
    Frame(r);  // the same key again skips it
    Frame();
    EXPECT_FALSE(replay()->playing());

    match->isInTutorial = true;
    EXPECT_FALSE(match->RequestReplay());
    match->isInTutorial = false;
    match->replayAllowed = false;
    EXPECT_FALSE(match->RequestReplay());
}

}  // namespace
}  // namespace match_flow_test
