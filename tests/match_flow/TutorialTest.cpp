// The guided first match: its lessons in order with a scripted person, the trainer's words, the
// step rules, the marked spots, the skip question, and what follows the lesson.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/analytics/AnalyticsSink.h"
#include "app/GameScenes.h"
#include "app/TutorialDemo.h"
#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/TextTable.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Utf8.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchScene.h"
#include "match/MatchUI.h"
#include "match/TutorialMatchController.h"
#include "match/TutorialScene.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "physics/TableMarker.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "players/TutorialPlayer.h"
#include "progression/CareerGameMode.h"
#include "progression/ProgressionStores.h"
#include "progression/profile/PlayerSettings.h"
#include "tests/support/ProgramScenes.h"
#include "tests/support/TestWorld.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UIHand.h"

namespace {

using Step = TutorialStep;
using T = TutorialMatchController;

// Keeps reported events in the order they arrive, so a test can compare the whole list or count
// one name. The fixtures hold it by shared pointer and hand the same object to the sink.
class Events : public AnalyticsSink {
public:
    std::vector<std::string> events;
    void NewEvent(const std::string& e) override { events.push_back(e); }
};

// Reads the whole preferences file as raw text. A file that cannot be opened gives an empty
// string, so a search in it fails as an ordinary expectation instead of throwing.
std::string Stored(const std::filesystem::path& dir) {
    std::ifstream in(dir / "prefs.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lesson on a bare court with the real display, bubble, hand and dialog.
class Tutorial : public testing_support::TestWorld {
protected:
    // The base world is set up first. The empty input frame drops any key or touch left by an
    // earlier test, and the fixed screen size keeps screen positions the same from run to run.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::Input::SetScreenSize(1280, 720);
        engine::Input::SetFrame({});
        match_scene::SetDresser({});
        AnalyticsSink::Set(events);
    }
    // Undoes what outlives the fixture: the sink, the static first lesson, the stored match
    // parameters and the global time scale. A test may well end with the time scale at zero,
    // because the guided swipe and the skip question both stop the game.
    void TearDown() override {
        AnalyticsSink::Set(nullptr);
        T::firstLesson = T::Lesson::Return;
        MatchController::SetInitParameters(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Input::SetFrame({});
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        TestWorld::TearDown();
    }
    // Puts together a match that begins at the given lesson. The lesson and the match parameters
    // are set before the scene is built, and the lesson callback is attached before the match
    // object is activated, so the first lesson's entry is recorded too.
    void Start(T::Lesson first = T::Lesson::Return) {
        T::firstLesson = first;
        MatchController::SetInitParameters(FirstCareerMatchAsTutorial());
        match_scene::Court court = match_scene::BuildCourt();
        auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
        ui = MatchUI::Build(canvas);
        dialog = UIDialog::Create(canvas);
        match = tutorial_scene::Build(court, canvas, ui, dialog);
        match->onLesson = [this](const std::string& lesson, bool passed) {
            lessons.emplace_back(lesson, passed);
        };
        match->gameObject().SetActive(true);
        ASSERT_NE(match->human, nullptr);
        human = match->human;
        trainer = match->tutorialPlayer;
        // One frame lets the newly activated objects take their first step before a test looks at
        // them.
        engine::HeadlessRunner::RunFrames(1);
    }
    // Runs frames until the condition holds, and gives false if it has not held within the limit.
    // The default is 60 * 30 = 1800 frames, thirty seconds at 60 frames a second.
    bool RunUntil(const std::function<bool()>& condition, long long frames = 60 * 30) {
        return engine::HeadlessRunner::RunUntil(condition, frames);
    }
    // Frames until the lesson has entered `lesson` and its first serve is under way.
    void ReachLesson(const std::string& lesson) {
        // An entry with false means the lesson was entered, one with true that it was passed. Just
        // the newest entry is compared, and the serving player is tested for null before it is
        // asked about its serve.
        ASSERT_TRUE(RunUntil([&] {
            return !lessons.empty() && lessons.back() == std::make_pair(lesson, false) &&
                   match->servingPlayer() && match->servingPlayer()->isInServe();
        }));
    }
    // The key is down for one frame and then released, so a second call counts as a new press and
    // not as a held key.
    void BackKey() {
        engine::Input::FrameState f;
        f.backKey = true;
        engine::Input::SetFrame(f);
        engine::HeadlessRunner::RunFrames(1);
        engine::Input::SetFrame({});
    }
    // A hit by `player` the referee accepts, as the shot model reports it.
    void Hit(PlayerBase* player) { match->OnPlayerHitBall(player, HitParams{}); }

    // These pointers stay null until Start has built the scene, so a test has to call Start before
    // it uses them.
    T* match = nullptr;
    MatchUI* ui = nullptr;
    UIDialog* dialog = nullptr;
    HumanPlayer* human = nullptr;
    TutorialPlayer* trainer = nullptr;
    // Lesson name and whether it was passed, in the order reported. A lesson gone through normally
    // leaves two entries, such as ("return", false) and then ("return", true).
    std::vector<std::pair<std::string, bool>> lessons;
    std::shared_ptr<Events> events = std::make_shared<Events>();
};

TEST_F(Tutorial, APersonWhoNeverSwipesStaysInTheFirstStepWithTheHandRepeatingAndNoScore) {
    Start();
    ReachLesson("return");
    EXPECT_EQ(match->notificationText, T::kIntroduction);
    // The trainer's ball comes, slows down over the marker, and the game stops for the swipe.
    ASSERT_TRUE(RunUntil([&] { return human->guidance.waitingForGuidedSwipe(); }, 60 * 10));
    EXPECT_EQ(match->notificationText, HumanGuidance::kReturnGuide);
    // Game time stands still from here on, but frames still run, and the hand's strokes and the
    // finger's half-second lock go by real time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::HeadlessRunner::RunFrames(60 * 20);
    EXPECT_EQ(match->step, Step::ReturnShotStep);
    EXPECT_TRUE(ui->hand->isShown());
    // The 1200 frames are 20 s, and at 0.75 strokes a second that makes about 15. The bound of 10
    // leaves room for pauses between strokes.
    EXPECT_GE(ui->hand->strokes(), 10);  // a stroke every 1/0.75 s of real time, again and again
    EXPECT_FALSE(human->disableSwipe);   // the finger was let in after half a second
    EXPECT_EQ(match->score().totalScores[0] + match->score().totalScores[1], 0);
    // The one entry is the lesson's start. A pass, or a second start, would have added another.
    EXPECT_EQ(lessons.size(), 1u);
}

TEST_F(Tutorial, GuidedSwipeFreesTheGameAndTheHandAndTheReturnIsPlayed) {
    Start();
    ReachLesson("return");
    ASSERT_TRUE(RunUntil([&] { return human->guidance.waitingForGuidedSwipe(); }, 60 * 10));
    // Hand and bubble on; the hand's stroke starts at the contact point on screen.
    ASSERT_TRUE(ui->hand->isShown());
    ScriptedHuman person(human, match->cameras()[0]->GetComponent<engine::Camera>());
    // At most 90 frames, a second and a half, for the scripted swipe. The loop stops with the
    // frame in which the guidance lets go, so the checks below see the state right after the
    // swipe.
    for (int i = 0; i < 90 && human->guidance.waitingForGuidedSwipe(); ++i)
        ScriptedHuman::RunFrame({&person});
    EXPECT_FALSE(human->guidance.waitingForGuidedSwipe());
    EXPECT_FALSE(ui->hand->isShown());
    EXPECT_TRUE(match->notificationText.empty());
    // Time goes back to the match's own scale, which need not be 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), match->setup.timeScale);
    // The count is taken before the ball leaves the racket. The wait then ends with a new shot or
    // with the end of the point, so a swipe that missed fails on the count below and not on a
    // timeout.
    const int shots = match->numShotsInPoint();
    ASSERT_TRUE(RunUntil([&] { return match->numShotsInPoint() > shots || !match->ballInGame(); }, 60 * 5));
    // Two shots are the trainer's serve and the person's return.
    EXPECT_EQ(match->numShotsInPoint(), 2) << "the guided swipe made the return";
}

TEST_F(Tutorial, PointEndsSetTheStepByLessonWinnerAndRallyLength) {
    Start();
    ReachLesson("return");
    // One point: the step it is played in, who wins it, how many hits it had, and the step
    // expected once it is awarded.
    struct Case {
        Step during;
        bool humanWins;
        int shots;
        Step after;
    };
    // In the return lesson a lost point passes from the third hit on: 2 hits give StepFailed, 3
    // give StepSuccess. A won point passes with 2. The last two rows show that a step already
    // settled is not changed by a further point, whoever wins it.
    const Case cases[] = {
        {Step::ReturnShotStep, false, 1, Step::StepFailed},
        {Step::ReturnShotStep, false, 2, Step::StepFailed},
        {Step::ReturnShotStep, false, 3, Step::StepSuccess},  // a long rally lost still passes
        {Step::ReturnShotStep, true, 2, Step::StepSuccess},
        {Step::TimingLearnStep, false, 1, Step::StepFailed},
        {Step::TimingLearnStep, true, 2, Step::StepSuccess},
        {Step::ServeStep, false, 2, Step::StepFailed},
        {Step::ServeStep, false, 4, Step::StepSuccess},
        {Step::AccuracyLearnStep, true, 2, Step::StepFailed},  // any accuracy point is a retry
        {Step::StepHitMarker, true, 2, Step::StepFailed},
        {Step::StepSuccess, false, 1, Step::StepSuccess},
        {Step::StepFailed, true, 2, Step::StepFailed},
    };
    for (const Case& c : cases) {
        // The last two digits tell the rally and the winner: 30 is three hits and a lost point, 21
        // is two hits and a won one. The digits before them are the step.
        SCOPED_TRACE(static_cast<int>(c.during) * 100 + c.shots * 10 + c.humanWins);
        match->StartServe(trainer, true);
        // Hits alternate from the trainer's serve, so 3 shots are trainer, person, trainer. The
        // step is set after them, so that nothing done by the serve or the hits can replace the
        // one under test.
        for (int i = 0; i < c.shots; ++i) Hit(i % 2 == 0 ? static_cast<PlayerBase*>(trainer) : human);
        match->step = c.during;
        match->AwardPointTo(c.humanWins ? static_cast<PlayerBase*>(human) : trainer, FaultReason::Out);
        // Checked before any frame runs. The controller's next update acts on a failed or passed
        // step and moves on, so a frame here would hide the result.
        EXPECT_EQ(match->step, c.after);
        EXPECT_FALSE(match->ballInGame());
        EXPECT_EQ(match->score().scores[0] + match->score().scores[1], 0);  // nothing is counted
    }
}

TEST_F(Tutorial, AFailedReturnIsCommentedAndServedAgain) {
    Start();
    ReachLesson("return");
    ASSERT_TRUE(RunUntil([&] { return match->ballInGame(); }, 60 * 5));
    // The guidance may have slowed or stopped the game by now. It is ended and the match's time
    // scale put back by hand, since the next serve would not come while time stands still.
    human->StopTutorialGuidance();
    engine::Time::SetTimeScale(match->setup.timeScale);
    match->AwardPointTo(trainer, FaultReason::PointWon);  // the serve was not returned
    // The award just marks the step as failed. This frame is where the controller speaks its
    // comment and puts the lesson's own step back.
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(match->notificationText, T::kReturnFailed);
    EXPECT_EQ(match->notificationText.str(), "再试一次！瞄准球场中央！");
    EXPECT_EQ(match->step, Step::ReturnShotStep);
    ASSERT_TRUE(RunUntil([&] { return trainer->isInServe(); }, 120));
    EXPECT_EQ(match->servingPlayer(), trainer);
    EXPECT_TRUE(human->disableSwipe) << "the guidance runs again for the new ball";
}

TEST_F(Tutorial, InTheReturnLessonTheTrainerStopsReturningAfterThreeShots) {
    Start();
    ReachLesson("return");
    human->StopTutorialGuidance();
    engine::Time::SetTimeScale(match->setup.timeScale);
    // Odd hits are the trainer's. The flag still holds after the third hit and is off after the
    // fourth, the person's, so the trainer lets that ball go. The frame after each hit gives the
    // controller its chance to look at the count.
    for (int shots = 1; shots <= 4; ++shots) {
        Hit(shots % 2 == 1 ? static_cast<PlayerBase*>(trainer) : human);
        engine::HeadlessRunner::RunFrames(1);
        EXPECT_EQ(trainer->canReturnBall, shots <= 3) << shots;
    }
}

TEST_F(Tutorial, TimingCommentsFollowTheQualityGrades) {
    Start(T::Lesson::Timing);
    ReachLesson("timing");
    struct Case {
        int quality;
        float value;
        const engine::Text* comment;
        int goodShotsAdded;
    };
    // Grades 0 and 1 earn two good shots and one. For grades 2 and 3 the sign of the value picks
    // the words, not the grade: grade 2 at -0.5 is early, while the same grade at exactly 0 is
    // late.
    const Case cases[] = {
        {0, -0.01f, &T::kTimingGreat, 2}, {1, 0.2f, &T::kTimingGood, 1}, {2, -0.5f, &T::kTimingEarly, 0},
        {3, 0.7f, &T::kTimingLate, 0},    {2, 0.0f, &T::kTimingLate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality * 10 + static_cast<int>(c.value * 10));
        // Both counters start from zero in each case, so what is read afterwards is what this one
        // call added.
        match->goodShots = 0;
        match->allShots = 0;
        match->ShowTiming(c.value, {640.0f, 200.0f, 0.0f}, c.quality, true, 0.0f);
        EXPECT_EQ(match->testLabel->text(), c.comment->str());
        EXPECT_EQ(match->goodShots, c.goodShotsAdded);
        EXPECT_EQ(match->allShots, 1);
        // No frame has run since the call, so the countdown still has its full three seconds.
        EXPECT_FLOAT_EQ(match->timeToRemoveText, 3.0f);
        EXPECT_EQ(match->testLabel->color, ui->ColorForQuality(c.quality));
    }
    // The encouragement comes once, as the count first passes one.
    match->goodShots = 0;
    // The notification is emptied first, so that any text found later must come from the grading
    // call. The good shots then go 0, 1, 3, 5: one is not yet past the limit, three passes it for
    // the first time, and at five the words are not repeated.
    match->ShowTutorialNotification("");
    match->ShowTiming(0.0f, {}, 1, true, 0.0f);
    EXPECT_TRUE(match->notificationText.empty());
    match->ShowTiming(0.0f, {}, 0, true, 0.0f);
    EXPECT_EQ(match->notificationText, T::kTimingEncourage);
    match->ShowTutorialNotification("");
    match->ShowTiming(0.0f, {}, 0, true, 0.0f);
    EXPECT_TRUE(match->notificationText.empty());
    // The comment goes after three seconds.
    engine::HeadlessRunner::RunFrames(200);
    // The 200 frames are about 3.3 s, a little more than the comment's three.
    EXPECT_EQ(match->testLabel->text(), "");
    // Outside the timing lesson nothing is graded.
    const int graded = match->allShots;
    // With another step set, the call returns without touching either the count or the label.
    match->step = Step::ServeStep;
    match->ShowTiming(0.0f, {}, 0, true, 0.0f);
    EXPECT_EQ(match->allShots, graded);
    EXPECT_EQ(match->testLabel->text(), "");
}

TEST_F(Tutorial, TimingLessonEndsAfterThePointNotInTheRally) {
    Start(T::Lesson::Timing);
    ReachLesson("timing");
    ASSERT_TRUE(RunUntil([&] { return match->ballInGame(); }, 120));
    // Four shots of grade 0 add two each, so the good count reaches 8.
    for (int i = 0; i < 4; ++i) match->ShowTiming(0.0f, {}, 0, true, 0.0f);  // four best shots suffice
    EXPECT_TRUE(match->timingPassed());
    // These frames give the controller time to notice the pass during the rally. It stays in the
    // lesson and merely stops the trainer from returning, which brings the point to its end.
    engine::HeadlessRunner::RunFrames(2);
    EXPECT_EQ(match->step, Step::TimingLearnStep);
    EXPECT_FALSE(trainer->canReturnBall);
    EXPECT_EQ(lessons.back(), std::make_pair(std::string("timing"), false));
    // The award is what lets the next update close the lesson, whoever wins the point.
    match->AwardPointTo(human, FaultReason::PointWon);
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(match->notificationText, T::kTimingPassed);
    EXPECT_EQ(lessons.back(), std::make_pair(std::string("timing"), true));
}

TEST_F(Tutorial, TimingPointWithoutPassingServesAgainWithTheRightWords) {
    Start(T::Lesson::Timing);
    ReachLesson("timing");
    ASSERT_TRUE(RunUntil([&] { return match->ballInGame(); }, 120));
    match->AwardPointTo(trainer, FaultReason::PointWon);
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(match->notificationText, T::kTimingAgain);  // nothing graded yet
    // Up to four seconds for the comment, the pause and the trainer's next serve.
    ASSERT_TRUE(RunUntil([&] { return match->ballInGame(); }, 240));
    EXPECT_EQ(match->step, Step::TimingLearnStep);
    // A late shot counts as graded but adds no good shot. The lesson is still not passed, and the
    // words differ from those for a point with no graded shot at all.
    match->ShowTiming(0.5f, {}, 3, true, 0.0f);
    match->AwardPointTo(trainer, FaultReason::PointWon);
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(match->notificationText, T::kTimingAgainGraded);
}

TEST_F(Tutorial, MarkerStepAdvancesOnlyOnABallLandingInsideTheBand) {
    Start(T::Lesson::Accuracy);
    ReachLesson("accuracy");
    ASSERT_TRUE(match->tableMarker->gameObject().activeSelf());
    // Three spots, so the index runs from 0 to 3, and 3 means that all have been hit.
    ASSERT_EQ(match->markerSetups.size(), 3u);
    const Table& table = *match->setup.table;
    // The person's return lands at a point of the table; the trainer lets every ball go.
    auto land = [&](glm::vec3 at, const char* tag = "Table") {
        // Each point of this lesson may leave the step failed, so it is set back before a new one
        // is served. The hits then make the person the last to have struck the ball, as a landing
        // counts for the striker.
        match->step = Step::AccuracyLearnStep;
        match->StartServe(trainer, true);
        Hit(trainer);
        Hit(human);
        // No planned shot means the trainer will not reach for the ball and change where it lands.
        EXPECT_EQ(trainer->shotParams, nullptr);
        // The ball is placed and the bounce reported by hand, so the landing point is exact and
        // does not depend on the flight.
        match->ball()->transform().SetPosition(at);
        match->OnBallHitSurface(match->ball(), tag, false);
    };
    // Copied now because the marker moves after a hit, and the first centre is needed later to
    // tell that it has.
    const glm::vec3 centre = match->tableMarker->transform().position();
    ASSERT_GT(centre.z, 0.0f) << "the band lies on the trainer's half";
    struct Case {
        glm::vec3 at;
        const char* tag;
        int indexAfter;
    };
    // The marker's x scale is the width of the band, so half of it reaches from the centre to an
    // edge.
    const float halfBand = match->tableMarker->transform().localScale().x / 2.0f;
    const Case misses[] = {
        {{centre.x + halfBand + 0.05f, 0.0f, centre.z}, "Table", 0},  // just beside the band
        {{centre.x, 0.0f, -centre.z}, "Table", 0},                    // the person's own half
        {{centre.x, 0.0f, centre.z}, "Net", 0},                       // not a landing
    };
    for (const Case& c : misses) {
        SCOPED_TRACE(c.at.x);
        land(c.at, c.tag);
        EXPECT_EQ(match->markerSetupIndex, c.indexAfter);
        EXPECT_EQ(match->step, Step::StepFailed);
        match->step = Step::AccuracyLearnStep;
    }
    // Near the band's edge: in. The spot turns green, the trainer says so, the band moves on.
    land({centre.x + 0.95f * halfBand, 0.0f, centre.z + table.halphLength * 0.4f});
    // The index moves on at the landing itself, while the marker stays in place, green, until a
    // later update. The ball was 95% of the way to the side edge and well away from the centre
    // along the table, and still counts.
    EXPECT_EQ(match->markerSetupIndex, 1);
    EXPECT_EQ(match->step, Step::StepFailed) << "the point is still served again";
    // Converting to three components leaves out alpha, so just the colour itself is compared.
    EXPECT_EQ(glm::vec3(match->tableMarker->color), glm::vec3(match->markerGreen));
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(match->notificationText, T::kMarkerHit);
    ASSERT_TRUE(RunUntil([&] { return match->tableMarker->transform().position().x != centre.x; }, 120));
    // The second spot lies on the negative side, at 0.6 of the half width, and is yellow again as
    // an open target.
    EXPECT_NEAR(match->tableMarker->transform().position().x, -0.6f * table.halphwidth, 1e-4f);
    EXPECT_EQ(glm::vec3(match->tableMarker->color), glm::vec3(match->markerYellow));
    // A bounce after the point does not count as another hit.
    match->OnBallHitSurface(match->ball(), "Table", false);
    EXPECT_EQ(match->markerSetupIndex, 1);

    // The remaining spots: the last one ends the lesson.
    land(match->tableMarker->transform().position());
    EXPECT_EQ(match->markerSetupIndex, 2);
    // The second spot has a negative x, so a positive one shows that the marker has reached the
    // third.
    ASSERT_TRUE(RunUntil([&] { return match->tableMarker->transform().position().x > 0.0f; }, 120));
    land(match->tableMarker->transform().position());
    EXPECT_EQ(match->markerSetupIndex, 3);
    // Earlier hits left the step failed so that another ball was served. The last one ends the
    // lesson in the same call, with the index equal to the number of spots.
    EXPECT_EQ(match->step, Step::StepSuccess);
    ASSERT_TRUE(
        RunUntil([&] { return lessons.back() == std::make_pair(std::string("accuracy"), true); }, 10));
    EXPECT_EQ(match->notificationText, T::kAccuracyPassed);
    EXPECT_FALSE(match->tableMarker->gameObject().activeSelf());
    EXPECT_FALSE(trainer->canReturnBall);
    // A limit of -1 means no limit on the trainer's returns, so the lesson leaves none behind for
    // the next.
    EXPECT_EQ(trainer->maxReturns, -1);
}

TEST_F(Tutorial, SkipDialogRestoresTheTimeWhenDeclinedAndEndsTheLessonWhenAccepted) {
    Start();
    ReachLesson("return");
    // Noted before the question opens, because the guidance may have changed the scale and it must
    // come back as it was, not as 1.
    const float before = engine::Time::timeScale();
    BackKey();
    EXPECT_TRUE(match->isMatchPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(match->lastTimeScale, before);
    EXPECT_EQ(dialog->headerLabel->text(), "跳过教程？");
    EXPECT_EQ(dialog->textLabel->text(), "你想跳过教程，现在就面对你的第一个对手吗？");
    EXPECT_EQ(dialog->yesLabel->text(), "继续");
    EXPECT_EQ(dialog->noLabel->text(), "通过跳过");
    BackKey();  // a second back key does not stack a second question
    // The OK side is the one labelled to continue, so it declines the skip. A single answer has to
    // free the match; a second question on top would keep it paused.
    dialog->OnOk();
    EXPECT_FALSE(match->isMatchPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), before);
    EXPECT_FALSE(PlayerSettings::instance().Model().shownTutorial);
    EXPECT_TRUE(match->canSkipTutorial);

    BackKey();
    // Cancel is the side that skips. It marks both tutorials as shown and turns the stored
    // parameters into a career match.
    dialog->OnCancel();
    EXPECT_TRUE(PlayerSettings::instance().Model().shownTutorial);
    EXPECT_TRUE(PlayerSettings::instance().Model().spinTutorialShown);
    EXPECT_FALSE(match->setup.isInTutorial);
    EXPECT_EQ(MatchController::InitParameters().gameMode, GameMode::GameModeCareer);
    EXPECT_FALSE(match->canSkipTutorial);
    // The whole list is compared, so it also proves that declining the first question reported
    // nothing and that a skipped lesson reports no end.
    EXPECT_EQ(events->events, (std::vector<std::string>{"GameStart:Career:Tutorial:Start",
                                                        "GameStart:Career:Tutorial:Skip"}));
    BackKey();
    EXPECT_FALSE(match->isMatchPaused()) << "nothing left to skip";
    // Saved: a restarted program knows the lesson was shown.
    Restart();
    EXPECT_TRUE(PlayerSettings::instance().Model().shownTutorial);
    EXPECT_TRUE(PlayerSettings::instance().Model().spinTutorialShown);
}

TEST_F(Tutorial, TrainerReturnsOnlyWhileAllowedAndBelowTheReturnsLimit) {
    Start(T::Lesson::Serve);
    ReachLesson("serve");
    // The trainer's two settings, the hits already made in the point, and whether it should plan a
    // shot when the person hits next.
    struct Case {
        bool canReturn;
        int maxReturns;
        int seen;  // hits of the point before the person's, as the trainer counts them
        bool plans;
    };
    // The trainer plans a shot while the hits seen are fewer than the limit: with 2 seen, a limit
    // of 2 stops it and 3 lets it play. A limit of -1 never stops it, 0 stops it from the first
    // ball, and the flag overrules both.
    const Case cases[] = {
        {true, -1, 0, true}, {true, -1, 5, true}, {false, -1, 0, false}, {true, 0, 0, false},
        {true, 1, 0, true},  {true, 2, 2, false}, {true, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxReturns * 10 + c.seen);
        trainer->canReturnBall = c.canReturn;
        trainer->maxReturns = c.maxReturns;
        // A new point starts the count of hits again. With 2 seen, the loop below plays person,
        // then trainer, and the person's measured hit comes third.
        match->StartServe(human, true);
        // Alternate hits ending with the trainer's, so the person's comes next.
        for (int i = 0; i < c.seen; ++i)
            Hit((c.seen - i) % 2 == 1 ? static_cast<PlayerBase*>(trainer) : human);
        // The hits above may have left a planned shot. Clearing it means that a plan found after
        // the next hit was made by that hit.
        trainer->shotParams.reset();
        Hit(human);
        EXPECT_EQ(trainer->shotParams != nullptr, c.plans);
    }
}

TEST_F(Tutorial, AFailedServeIsCommentedAndTheGuidedServeComesAgain) {
    Start(T::Lesson::Serve);
    ReachLesson("serve");
    EXPECT_EQ(match->servingPlayer(), human);
    // The locked finger marks the hint: first it is shut out while the words appear, then it is
    // let in for the serve.
    ASSERT_TRUE(RunUntil([&] { return human->disableSwipe; }, 120));
    EXPECT_EQ(match->notificationText, HumanGuidance::kServeGuide);
    ASSERT_TRUE(RunUntil([&] { return !human->disableSwipe; }, 120))
        << "half a second of hint, then the serve";
    // The serve is counted as a hit before the point is lost, so the point ends after one shot,
    // too short a rally to pass.
    Hit(human);
    match->AwardPointTo(trainer, FaultReason::Out);  // served into the net
    engine::HeadlessRunner::RunFrames(1);
    EXPECT_EQ(match->notificationText, T::kServeFailed);
    // The step goes from failed back to the serve and the person serves again. The hint must then
    // lock the finger once more, as it did the first time.
    ASSERT_TRUE(RunUntil([&] { return match->step == Step::ServeStep && human->isInServe(); }, 240));
    ASSERT_TRUE(RunUntil([&] { return human->disableSwipe; }, 120));
    EXPECT_EQ(match->notificationText, HumanGuidance::kServeGuide);
}

TEST_F(Tutorial, EveryTextOfTheLessonIsDrawnByTheCjkFont) {
    // Glyphs can be looked up once the fonts are loaded. The shutdown at the end of the test pairs
    // with this call.
    ASSERT_TRUE(engine::ui2d::Font::Initialize());
    const std::vector<engine::Text> texts = {T::Greeting(engine::tr("你")),
                                             T::kIntroduction,
                                             T::kReturnFailed,
                                             T::kReturnPassed,
                                             T::kTimingIntro1,
                                             T::kTimingIntro2,
                                             T::kTimingIntro3,
                                             T::kTimingAgainGraded,
                                             T::kTimingAgain,
                                             T::kTimingPassed,
                                             T::kTimingGreat,
                                             T::kTimingGood,
                                             T::kTimingEarly,
                                             T::kTimingLate,
                                             T::kTimingEncourage,
                                             T::kAccuracyIntro,
                                             T::kMarkerHit,
                                             T::kAccuracyPassed,
                                             T::kServeIntro,
                                             T::kServeFailed,
                                             T::kServePassed,
                                             T::kCompleteTitle,
                                             T::kCompleteText,
                                             T::kCompleteButton,
                                             T::kSkipTitle,
                                             T::kSkipText,
                                             T::kSkipContinue,
                                             T::kSkipConfirm,
                                             HumanGuidance::kBallMarkerGuide,
                                             HumanGuidance::kReturnGuide,
                                             HumanGuidance::kServeGuide};
    // A text gives its words in the language set at the moment it is read, so the same list is
    // gone through once for each language.
    for (engine::Language language : {engine::Language::Chinese, engine::Language::English}) {
        engine::TextTable::SetLanguage(language);
        for (const engine::Text& text : texts) {
            // The check goes by code point, since one Chinese character takes several bytes in
            // UTF-8. Spaces are passed over because they draw nothing.
            for (char32_t c : engine::ui2d::DecodeUtf8(text.str())) {
                if (c == U' ') continue;
                EXPECT_TRUE(engine::ui2d::Font::HasGlyph(c))
                    << text << " U+" << std::hex << static_cast<int>(c);
            }
        }
    }
    // The language is global. It goes back to Chinese for the exact wordings below and for the
    // tests that follow.
    engine::TextTable::SetLanguage(engine::Language::Chinese);
    EXPECT_EQ(T::Greeting("小明").str(), "嗨，小明！我是您的培训师");
    EXPECT_EQ(T::kServePassed.str(), "太棒了！你已经准备好迎接你的第一个对手了！加油！");
    EXPECT_EQ(T::kCompleteText.str(), "训练真棒，现在你已经准备好面对你的训练伙伴了！祝你好运！");
    engine::ui2d::Font::Shutdown();
}

// The lesson in the program's own match scene, from the menus' parameters to the match chosen.
class WholeTutorial : public testing_support::ProgramScenes {
protected:
    WholeTutorial() : ProgramScenes(engine::LogLevel::Error) {}
    // The sink is attached after the program's own set-up and taken off before its tear-down.
    void SetUp() override {
        ProgramScenes::SetUp();
        AnalyticsSink::Set(events);
    }
    void TearDown() override {
        AnalyticsSink::Set(nullptr);
        ProgramScenes::TearDown();
    }
    std::shared_ptr<Events> events = std::make_shared<Events>();
};

TEST_F(WholeTutorial, LessonRunsInOrderSavesTheFlagLoadsTheChosenMatchAndIsNotRepeated) {
    // A fixed seed makes the long run repeat the same rallies each time.
    engine::Random::Seed(5);
    const CareerGameMode* ladder = CareerGameMode::instance();
    ASSERT_TRUE(ladder && ladder->group(0) && !ladder->group(0)->playerDefs.empty());
    const CareerPlayer& first = ladder->group(0)->playerDefs[0];
    // This is the precondition of the whole test: with the flag already set, the menu would load
    // the career match directly.
    ASSERT_FALSE(PlayerSettings::instance().Model().shownTutorial);
    // The menus make a fresh profile's first career match a tutorial.
    ASSERT_TRUE(engine::Scenes::LoadSceneNow(scenes::kMenu));
    ASSERT_NE(ScreenNavigation::instance(), nullptr);
    ScreenNavigation::instance()->LoadCareerMatch(first);
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil(
        [] { return engine::World::Current().FindObjectOfType<TutorialMatchController>() != nullptr; }, 600));
    // Holding the pointer keeps the parameters alive across the scene changes, so their address
    // can be compared with later ones.
    std::shared_ptr<MatchParameters> chosen = MatchController::StoredParameters();
    ASSERT_EQ(chosen->gameMode, GameMode::Tutorial);
    auto* tutorial = engine::World::Current().FindObjectOfType<TutorialMatchController>();
    EXPECT_EQ(engine::World::Current().FindObjectOfType<GameMatchController>(), nullptr);
    std::vector<std::pair<std::string, bool>> lessons;
    // Attached once the scene is found, which must be before the first lesson is entered, as the
    // expected order begins with that entry.
    tutorial->onLesson = [&](const std::string& l, bool passed) { lessons.emplace_back(l, passed); };
    std::vector<std::string> said;
    ScriptedHuman person(tutorial->human, tutorial->cameras()[0]->GetComponent<engine::Camera>());
    // The limit is 18000 frames, five minutes at 60 a second. The loop normally ends earlier, with
    // the first report of "complete".
    for (int frame = 0; frame < 60 * 60 * 5 && (lessons.empty() || lessons.back().first != "complete");
         ++frame) {
        ScriptedHuman::RunFrame({&person});
        // The text stays up for many frames, so it is added just when it differs from the last one
        // noted. The same words may appear again later in the list.
        if (!tutorial->notificationText.empty() &&
            (said.empty() || said.back() != tutorial->notificationText.str()))
            said.push_back(tutorial->notificationText.str());
    }
    // Each lesson is entered once and passed once, in this order. Failed points within a lesson
    // add no entry, so retries do not upset the comparison.
    const std::vector<std::pair<std::string, bool>> order = {
        {"return", false},  {"return", true}, {"timing", false}, {"timing", true},  {"accuracy", false},
        {"accuracy", true}, {"serve", false}, {"serve", true},   {"complete", true}};
    ASSERT_EQ(lessons, order);
    EXPECT_EQ(said.front(), "嗨，你！我是您的培训师");
    for (const engine::Text* text :
         {&T::kIntroduction, &HumanGuidance::kBallMarkerGuide, &HumanGuidance::kReturnGuide,
          &T::kReturnPassed, &T::kTimingIntro3, &T::kAccuracyIntro, &T::kServeIntro,
          &HumanGuidance::kServeGuide, &T::kServePassed})
        EXPECT_NE(std::find(said.begin(), said.end(), text->str()), said.end()) << *text;
    EXPECT_EQ(tutorial->score().totalScores[0] + tutorial->score().totalScores[1], 0);
    EXPECT_TRUE(PlayerSettings::instance().Model().shownTutorial);
    // The settings are stored as a JSON string inside the JSON file, so the quote after the name
    // has a backslash before it there.
    EXPECT_NE(Stored(dataDir()).find("shownTutorial\\\":true"), std::string::npos) << Stored(dataDir());
    auto reported = [&](const std::string& e) {
        return std::count(events->events.begin(), events->events.end(), "GameStart:Career:Tutorial:" + e);
    };
    // Each name is counted exactly: one start and one end, and no skip, since the lesson was
    // played through.
    EXPECT_EQ(reported("Start"), 1);
    EXPECT_EQ(reported("End"), 1);
    EXPECT_EQ(reported("Skip"), 0);

    // The completion dialog; the back key no longer offers to skip.
    UIDialog* dialog = tutorial->dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->headerLabel->text(), "教程完成");
    EXPECT_EQ(dialog->okLabel->text(), "开始游戏");
    engine::Input::FrameState back;
    back.backKey = true;
    engine::Input::SetFrame(back);
    engine::HeadlessRunner::RunFrames(1);
    engine::Input::SetFrame({});
    EXPECT_FALSE(tutorial->isMatchPaused());
    // The button of the completion dialog is what loads the chosen match, so the lesson's scene
    // stays until it is pressed.
    dialog->OnOk();
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil(
        [] { return engine::World::Current().FindObjectOfType<GameMatchController>() != nullptr; }, 600));
    const MatchParameters& next = MatchController::InitParameters();
    // Compares addresses, not contents: the lesson changes the mode in the parameters chosen in
    // the menu and passes them on, which keeps the opponent and the points per game.
    EXPECT_EQ(&next, chosen.get()) << "the same parameters";
    EXPECT_EQ(next.gameMode, GameMode::GameModeCareer);
    ASSERT_NE(next.opponent, nullptr);
    EXPECT_EQ(next.opponent->id(), first.id());
    EXPECT_EQ(next.numPointsInGame, first.pointsIngame);
    EXPECT_EQ(engine::World::Current().FindObjectOfType<TutorialMatchController>(), nullptr);

    // The next fresh career match is played directly.
    ScreenNavigation::instance()->LoadCareerMatch(first);
    // New parameters are recognised by a new address. This works because the old ones are still
    // held here, so their memory cannot be given to the new object.
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil(
        [&] { return MatchController::StoredParameters().get() != chosen.get(); }, 600));
    EXPECT_EQ(MatchController::InitParameters().gameMode, GameMode::GameModeCareer);
    // A few frames let the new scene come up before it is searched for the two kinds of
    // controller.
    engine::HeadlessRunner::RunFrames(3);
    EXPECT_EQ(engine::World::Current().FindObjectOfType<TutorialMatchController>(), nullptr);
    EXPECT_NE(engine::World::Current().FindObjectOfType<GameMatchController>(), nullptr);
}

}  // namespace
