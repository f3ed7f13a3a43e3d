// The match display driven the way the controllers drive it: scripted points on the boards,
// timing feedback, the pause dialog on the back key, the opening screen and the split-screen
// layout, all headless.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/FrameStats.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextAnimation.h"
#include "engine/ui2d/Utf8.h"
#include "match/CameraController.h"
#include "match/MatchController.h"
#include "match/MatchUI.h"
#include "match/UIPauseDialog.h"
#include "match/UIPlayerScoreBoard.h"
#include "match/UITimingSlider.h"
#include "physics/SpinMarker.h"
#include "tests/support/MatchAccess.h"
#include "tests/support/TestWorld.h"

namespace {

// Drives the match display directly, without a running match, and reads the results back from its
// labels, sprites and flags. The fixture builds a fresh canvas and display for each test and ties
// them to a controller that is never activated and only counts requests to exit. A test usually
// calls Init with a mode first, then calls the display or sends input through Frame, BackKey and
// Tap. Time moves only when a frame is ticked, so each test decides exactly how far an animation
// or a timer has come.
class ExitRecordingMatch : public MatchController {
public:
    int exits = 0;
    void PlayerWantsToExit() override { ++exits; }
};

// Holds the display under test and the objects it writes to. Whatever Init depends on, such as the
// tutorial flag or the split-screen cameras, has to be set before Init is called.
class MatchUITest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetScreenSize(1280, 720);
        // Input is static, so a touch or key left by an earlier test is cleared before the display
        // exists.
        engine::Input::SetFrame({});
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui2d::Canvas>();
        ui = MatchUI::Build(canvas);
        ui->trail = engine::GameObject::Create("Trail")->AddComponent<engine::TrailRenderer>();
        ui->spinMarker = engine::GameObject::Create("SpinMarker")->AddComponent<SpinMarker>();
        // The marker keeps a pointer to a member of this fixture. That member lives until after
        // TearDown, so the pointer stays valid as long as the world does.
        ui->spinMarker->myTrailRenderer = &spinTrail;
        // Never activated: the display only reads the match's state, so no court is needed.
        engine::GameObject* o = engine::GameObject::Create("Match");
        o->SetActive(false);
        match = o->AddComponent<ExitRecordingMatch>();
        // The controller reaches the display through this field, which is how match->ShowTiming
        // ends up on the labels checked here.
        match->setup.ui = ui;
    }
    void TearDown() override {
        MatchController::SetInitParameters(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Input::SetFrame({});
        TestWorld::TearDown();
    }
    // The mode travels through the static init parameters, so they are set before ui->Init reads
    // the match. The numbers 0 and 7 choose the flags, expected later as china-flag and
    // germany-flag.
    void Init(GameMode mode) {
        auto params = std::make_shared<MatchParameters>();
        if (mode == GameMode::SplitScreen)
            params->SetSplitScreen();
        else
            params->gameMode = mode;
        MatchController::SetInitParameters(params);
        ui->Init(match, "张伟", 0, "Anna", 7);
        canvas->LayoutNow();
    }
    // Sets the input and ticks once. Called without arguments it also releases whatever was held,
    // because the default frame is empty.
    static void Frame(const engine::Input::FrameState& s = {}, double dt = 1.0 / 60.0) {
        engine::Input::SetFrame(s);
        engine::World::Current().Tick(dt);
    }
    // The empty second frame releases the key, so that the next call counts as a new press.
    static void BackKey() {
        engine::Input::FrameState s;
        s.backKey = true;
        Frame(s);
        Frame();
    }
    // Aims at the widget's centre, so the button must have been laid out. A failed assertion here
    // ends only this helper, and the test that called it goes on.
    static void Tap(const engine::GameObject* button) {
        auto* w = button->GetComponent<engine::ui2d::Widget>();
        ASSERT_NE(w, nullptr);
        glm::vec2 p = w->screenCenter();
        engine::Input::FrameState s;
        s.touches.push_back({0, p, {0, 0}, engine::TouchPhase::Began});
        Frame(s);
        s.touches[0].phase = engine::TouchPhase::Ended;
        Frame(s);
        Frame();
    }
    const engine::ui2d::Label* quality() const { return ui->feedback.qualityLabel; }
    bool qualityShown() const { return quality()->gameObject().activeSelf(); }

    engine::ui2d::Canvas* canvas = nullptr;
    MatchUI* ui = nullptr;
    ExitRecordingMatch* match = nullptr;
    TrailRendererState spinTrail;
};

std::pair<std::string, std::string> Board(const UIPlayerScoreBoard* b) {
    return {b->sets->text(), b->games->text()};
}

TEST_F(MatchUITest, BoardsFollowAScriptedMatchInBothLayouts) {
    for (GameMode mode : {GameMode::GameModeCareer, GameMode::SplitScreen}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ui = MatchUI::Build(canvas);  // a fresh display per layout
        Init(mode);
        // The two layouts have separate boards; the pair not in use is kept as idle to show that
        // no score leaks into it.
        const auto& boards = mode == GameMode::SplitScreen ? ui->splitScreenScoreBoards : ui->scoreBoards;
        const auto& idle = mode == GameMode::SplitScreen ? ui->scoreBoards : ui->splitScreenScoreBoards;
        EXPECT_EQ(boards[0]->name->text(), "张伟");
        EXPECT_EQ(boards[1]->name->text(), "Anna");
        EXPECT_EQ(boards[0]->flag->spriteName(), "china-flag");
        EXPECT_EQ(boards[1]->flag->spriteName(), "germany-flag");

        TableTennisScores scores;
        scores.numPointsInGame = 11;
        scores.numGamesInSet = 2;
        struct Step {
            int winner, games0, games1;
            const char *pts0, *pts1;
        };
        // 10:10 needs two clear points; the game goes to tag 1 and the next one starts from 0:0.
        std::vector<Step> steps;
        // Null points mark a step that is played but not checked, so only the interesting scores
        // are compared.
        for (int i = 0; i < 10; ++i) steps.push_back({0, 0, 0, nullptr, nullptr});
        for (int i = 0; i < 10; ++i) steps.push_back({1, 0, 0, nullptr, nullptr});
        // Replaces the last of the ten points instead of adding one, so tag 1 still has ten and
        // the score checked is 10:10.
        steps.back() = {1, 0, 0, "10", "10"};
        // At 10:11 the lead is one point and the game goes on. The next point makes it 10:12,
        // which wins the game, so the boards show games 0:1 and points 0:0.
        steps.push_back({1, 0, 0, "10", "11"});
        steps.push_back({1, 0, 1, "0", "0"});
        steps.push_back({0, 0, 1, "1", "0"});
        for (const Step& s : steps) {
            scores.AwardPointTo(s.winner);
            // The point alone does not close the game: the test asks for a win and awards the game
            // itself, before the board is updated, so a finished 10:12 is never shown.
            if (scores.isGameWon()) scores.AwardGameTo(scores.LeaderTag());
            ui->UpdateScoreBoard(scores);
            if (!s.pts0) continue;
            EXPECT_EQ(Board(boards[0]), std::make_pair(std::to_string(s.games0), std::string(s.pts0)));
            EXPECT_EQ(Board(boards[1]), std::make_pair(std::to_string(s.games1), std::string(s.pts1)));
        }
        // The boards of the other layout are never written.
        EXPECT_EQ(Board(idle[0]), std::make_pair(std::string("0"), std::string("0")));
    }
}

TEST_F(MatchUITest, ScoreStringPutsTheServerFirst) {
    TableTennisScores scores;
    scores.scores = {3, 7};
    std::string a, b;
    // The first argument is the server's tag. With scores 3 and 7, server 1 gives 7 then 3, and
    // server 0 gives 3 then 7.
    MatchUI::ScoreStringForPoints(1, scores, a, b);
    EXPECT_EQ(a + ":" + b, "7:3");
    MatchUI::ScoreStringForPoints(0, scores, a, b);
    EXPECT_EQ(a + ":" + b, "3:7");
}

TEST_F(MatchUITest, QualityTextAndTrailColourPerTiming) {
    Init(GameMode::GameModeCareer);
    struct Case {
        float value;
        int quality;
        bool onTable;
        std::string text;
        glm::vec4 trail;
    };
    // The quality decides between praise and criticism, and the sign of the value only chooses the
    // word for a poor timing: 0.7 is praised at quality 1 but called late at quality 3, and -0.6
    // is called early. A ball off the table replaces the word with a hint about aim, while the
    // trail keeps the colour of its quality.
    const std::vector<Case> cases = {
        // In rising order of praise: the best timing gets the warmest word.
        {0.0f, 0, true, "非常棒", ui->feedback.qualityGreatCol},
        {0.2f, 1, true, "继续保持", ui->feedback.qualityGoodCol},
        {-0.6f, 2, true, "早了", ui->feedback.qualityBadCol},
        {0.7f, 1, true, "继续保持", ui->feedback.qualityGoodCol},
        {0.7f, 3, true, "晚了", ui->feedback.qualityBadCol},
        {0.0f, 0, false, "偏宽了，试着调整一下方向！", ui->feedback.qualityGreatCol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Called on the controller and not on the display, so the forwarding between them is
        // tested too.
        match->ShowTiming(c.value, {400.0f, 300.0f, 0.0f}, c.quality, c.onTable, 0.0f);
        // The label's screen position is only up to date after a layout.
        canvas->LayoutNow();
        ASSERT_TRUE(qualityShown());
        EXPECT_EQ(quality()->text(), c.text);
        // The label itself stays white and opaque for each case; the trail alone carries the
        // quality colour.
        EXPECT_EQ(quality()->color, glm::vec4(1.0f));
        EXPECT_FLOAT_EQ(quality()->alpha, 1.0f);
        EXPECT_NEAR(quality()->screenCenter().x, 400.0f, 0.5f);
        EXPECT_NEAR(quality()->screenCenter().y, 300.0f, 0.5f);
        EXPECT_EQ(ui->trail->material->color(), c.trail);
        EXPECT_EQ(ui->ColorForQuality(c.quality), c.trail);
    }
}

TEST_F(MatchUITest, SecondPoorTimingInARowGivesATipAndRestartsTheCount) {
    Init(GameMode::GameModeCareer);
    // Shows one timing that is on the table and returns the text it produced, so the sequence
    // below reads as a list of swings.
    auto show = [&](float value, int q) {
        ui->ShowTiming(value, {640.0f, 360.0f, 0.0f}, q, true, 0.0f);
        return quality()->text();
    };
    // Either of the two tips is accepted, so the test does not depend on which one is picked.
    auto isOneOf = [](const std::string& t, const std::array<engine::Text, 2>& tips) {
        return t == tips[0].str() || t == tips[1].str();
    };
    EXPECT_EQ(show(0.8f, 2), "晚了");
    EXPECT_TRUE(isOneOf(show(0.8f, 2), UITimingFeedback::kLateTips));
    EXPECT_EQ(show(-0.8f, 2), "早了");  // the tip restarted the count
    EXPECT_TRUE(isOneOf(show(-0.8f, 2), UITimingFeedback::kEarlyTips));
    EXPECT_EQ(show(-0.8f, 2), "早了");
    EXPECT_EQ(show(0.1f, 1), "继续保持");  // a good timing restarts it too
    // Poor, good, poor: without the restart by the good timing, this would be the second poor one
    // and give a tip.
    EXPECT_EQ(show(-0.8f, 2), "早了");

    // Set after Init, so the flag must be looked up at each timing. Four late swings in a row
    // would otherwise produce tips at the second and fourth.
    match->setup.isInTutorial = true;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(show(0.9f, 2), "晚了");
}

TEST_F(MatchUITest, QualityLabelHoldsThenFadesAndHides) {
    Init(GameMode::GameModeCareer);
    ui->ShowTiming(0.0f, {640.0f, 360.0f, 0.0f}, 0, true, 0.0f);
    for (int i = 0; i < 27; ++i) Frame({}, 0.1);  // 2.7 s
    EXPECT_FLOAT_EQ(quality()->alpha, 1.0f);
    Frame({}, 0.1);
    Frame({}, 0.1);  // 2.9 s: halfway through the last 0.2 s
    // Halfway through the fade the alpha has lost only 0.1. The label goes away by being
    // deactivated, which the last check looks for.
    EXPECT_NEAR(quality()->alpha, 0.9f, 1e-3f);
    EXPECT_TRUE(qualityShown());
    // Brings the total to 3.05 s, clearly past the end at 3.0 s, so rounding in the summed steps
    // cannot matter.
    Frame({}, 0.15);
    EXPECT_FALSE(qualityShown());
}

TEST_F(MatchUITest, SpinMarkerTrailShowsOnlyForSpinInTheTrailColour) {
    Init(GameMode::GameModeCareer);
    // The last argument is the spin: 0.4 turns the trail on and 0.0 turns it off again, whatever
    // the quality. The colour follows quality 1.
    ui->ShowTiming(0.5f, {}, 1, true, 0.4f);
    EXPECT_TRUE(spinTrail.enabled);
    EXPECT_EQ(ui->spinMarker->trailColor, ui->feedback.qualityGoodCol);
    ui->ShowTiming(0.5f, {}, 0, true, 0.0f);
    EXPECT_FALSE(spinTrail.enabled);
}

TEST_F(MatchUITest, TimingBarsPlaceTheirThumbsAndClamp) {
    Init(GameMode::GameModeCareer);
    UITimingSlider* h = ui->feedback.timingSlider;
    const float halfWidth = h->bck->size.x / 2.0f;
    struct Case {
        float value, x;
    };
    // The thumb sits at value times half the bar's width, with the value limited to -1 to 1: 0.5
    // lands halfway to the right end, 3 at the right end and -7 at the left end.
    for (Case c : {Case{-1.0f, -halfWidth}, Case{0.0f, 0.0f}, Case{0.5f, halfWidth / 2.0f},
                   Case{3.0f, halfWidth}, Case{-7.0f, -halfWidth}}) {
        h->SetPosition(c.value);
        EXPECT_FLOAT_EQ(h->thumb->position().x, c.x) << c.value;
    }
    // Setting a position doubles the thumb's scale at once, and the ten frames that follow, about
    // 0.17 s, are enough for it to shrink back.
    EXPECT_EQ(h->thumb->transform().localScale(), glm::vec3(2, 2, 1));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(h->thumb->transform().localScale(), glm::vec3(1, 1, 1));

    // The serve bar fills upwards.
    UIVertTimingSlider* v = ui->vertTimingSlider;
    const float halfHeight = v->slider->size.y / 2.0f;
    // The flag asks for the same enlarging pop. Passing false next must also cancel the pop still
    // running from this call, or the following frame would change the scale again.
    v->SetPosition(1.0f, true);
    EXPECT_FLOAT_EQ(v->thumb->position().y, halfHeight);
    EXPECT_EQ(v->thumb->transform().localScale(), glm::vec3(2, 2, 1));
    v->SetPosition(-2.0f, false);
    EXPECT_FLOAT_EQ(v->thumb->position().y, -halfHeight);
    EXPECT_EQ(v->thumb->transform().localScale(), glm::vec3(1, 1, 1));
    Frame();
    EXPECT_EQ(v->thumb->transform().localScale(), glm::vec3(1, 1, 1));  // no pop left running
}

TEST_F(MatchUITest, BackKeyPausesAndTheDialogResumesOrQuits) {
    Init(GameMode::GameModeCareer);
    int pauses = 0, resumes = 0;
    // What the single-device controller does with the two events.
    ui->onPause.Add([&] {
        ++pauses;
        engine::Time::SetTimeScale(0.0f);
    });
    ui->onResume.Add([&] {
        ++resumes;
        engine::Time::SetTimeScale(1.0f);
    });
    UIPauseDialog* dialog = ui->pauseDialog;

    BackKey();
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(dialog->title->text(), "暂停");
    EXPECT_EQ(dialog->text->text(), "暂停游戏？");
    EXPECT_EQ(dialog->firstLabel->text(), "恢复");
    EXPECT_EQ(dialog->secondLabel->text(), "主页\n(放弃比赛)");
    BackKey();  // already paused
    EXPECT_EQ(pauses, 1);

    // The time scale is 0 here, so this also shows that the dialog takes presses while the game
    // stands still.
    Tap(&dialog->firstButton->gameObject());
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(match->exits, 0);

    Tap(ui->pauseButton);  // the on-screen button pauses too
    ASSERT_TRUE(dialog->isOpen());
    Tap(&dialog->secondButton->gameObject());
    EXPECT_EQ(match->exits, 1);
    // Quitting raises the resume event as well, so the time scale goes back to 1 before the match
    // is left.
    EXPECT_EQ(resumes, 2);
    EXPECT_FALSE(dialog->isOpen());

    MatchTestAccess::SetGameDone(*match);
    BackKey();
    // Still the two pauses from the key and the button: once the game is done the back key opens
    // nothing.
    EXPECT_EQ(pauses, 2);
    EXPECT_FALSE(dialog->isOpen());
}

TEST_F(MatchUITest, TutorialHidesThePauseButtonAndIgnoresTheBackKey) {
    // Must precede Init, which decides from it what to hide.
    match->setup.isInTutorial = true;
    Init(GameMode::GameModeCareer);
    EXPECT_FALSE(ui->pauseButton->activeSelf());
    EXPECT_FALSE(ui->singlesGUI->activeSelf());
    // No score in the lesson, but the timing bars it teaches stay.
    EXPECT_FALSE(ui->scoreBoards[0]->gameObject().activeInHierarchy());
    // Checks the slider's parent, the object that holds the bar, through the whole hierarchy, so a
    // hidden ancestor would be noticed.
    EXPECT_TRUE(
        ui->feedback.timingSlider->gameObject().transform().parent()->gameObject().activeInHierarchy());
    BackKey();
    EXPECT_FALSE(ui->pauseDialog->isOpen());
}

TEST_F(MatchUITest, SplitScreenHasTheCameraButtonAndNoQualityLabel) {
    Init(GameMode::GameModeCareer);
    EXPECT_FALSE(ui->cameraButton->activeInHierarchy());
    EXPECT_FALSE(ui->headlines.textEffectCam2->gameObject().activeSelf());
    EXPECT_EQ(ui->pointers.size(), 1u);

    MatchController::SetInitParameters(nullptr);
    // Single player came first and needed no cameras. Split screen gets its two now, before Init,
    // because the camera button writes to both.
    for (int i = 0; i < 2; ++i)
        match->AddCamera(
            engine::GameObject::Create("Cam" + std::to_string(i))->AddComponent<CameraController>());
    Init(GameMode::SplitScreen);
    EXPECT_TRUE(ui->cameraButton->activeInHierarchy());
    // The button says what it does, in characters the font draws.
    ASSERT_TRUE(engine::ui2d::Font::Initialize());
    auto* label = ui->cameraButton->GetComponentInChildren<engine::ui2d::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->gameObject().activeInHierarchy());
    EXPECT_EQ(label->text(), MatchUI::kCameraView.str());
    for (char32_t c : engine::ui2d::DecodeUtf8(label->text())) EXPECT_TRUE(engine::ui2d::Font::HasGlyph(c));
    // The measured text must not be wider than the button's sprite.
    EXPECT_LE(label->MeasureText().x, ui->cameraButton->GetComponent<engine::ui2d::Sprite>()->size.x);
    EXPECT_TRUE(ui->splitScreenUI->activeSelf());
    EXPECT_FALSE(ui->singlesUI->activeSelf());
    EXPECT_TRUE(ui->headlines.textEffectCam2->gameObject().activeSelf());
    EXPECT_EQ(ui->pointers.size(), 2u);
    EXPECT_EQ(ui->helpPointers.size(), 2u);

    ui->ShowTiming(-0.9f, {600.0f, 300.0f, 0.0f}, 2, true, 0.0f);
    // Split screen leaves out the word but still colours the trail, so the timing is not ignored
    // altogether.
    EXPECT_FALSE(qualityShown());
    EXPECT_EQ(ui->trail->material->color(), ui->feedback.qualityBadCol);

    // The button cycles 0, 1, 2, 0; split screen starts with set-up 0.
    EXPECT_EQ(ui->cameraSetup, 0);
    // Three taps go through the whole cycle and end on set-up 0 again. After each one both cameras
    // must have taken the up vectors of that set-up.
    for (int expected : {1, 2, 0}) {
        Tap(ui->cameraButton);
        EXPECT_EQ(ui->cameraSetup, expected);
        const auto& setup = MatchUI::CameraSetups()[static_cast<std::size_t>(expected)];
        EXPECT_EQ(match->cameras()[0]->up, setup.up1);
        EXPECT_EQ(match->cameras()[1]->up, setup.up2);
    }
    // Gives the button's turn a third of a second to finish before the angle is read.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(engine::QuatToEuler(ui->cameraButton->transform().localRotation()).z, 90.0f, 0.5f);
}

TEST_F(MatchUITest, HeadlinesCallBackOnceAndMirrorToTheSecondHalf) {
    Init(GameMode::SplitScreen);
    int finished = 0;
    // A single text goes to both headlines, whereas the next call gives each half its own and
    // replaces the text before it finishes.
    ui->showText("最后一分 ", [&] { ++finished; });
    EXPECT_EQ(ui->headlines.textEffect->text(), "最后一分 ");
    EXPECT_EQ(ui->headlines.textEffectCam2->text(), "最后一分 ");
    ui->showTextsForPlayers("你赢了", "你输了", [&] { finished += 10; });
    EXPECT_EQ(ui->headlines.textEffectCam2->text(), "你输了");
    // Ends after 600 frames even if the headline never stops. The frame after the loop leaves room
    // for a late or repeated callback.
    for (int i = 0; i < 600 && ui->headlines.textEffect->isPlaying(); ++i) Frame();
    Frame();
    // The callbacks add 1 and 10, so the sum tells them apart: 11 would mean that both ran, and 20
    // that the second ran twice.
    EXPECT_EQ(finished, 10);  // the replaced headline's callback is dropped
}

TEST_F(MatchUITest, OpeningScreenShowsItsButtonLateAndRaisesOnVs) {
    Init(GameMode::GameModeCareer);
    EXPECT_FALSE(ui->vs.root->activeSelf());
    // Asks for the state in the hierarchy, as the bar may be hidden by switching off an object
    // above it.
    const auto barShown = [this] { return ui->feedback.timingSlider->gameObject().activeInHierarchy(); };
    EXPECT_TRUE(barShown());
    EXPECT_EQ(ui->vs.name1->text(), "张伟");
    EXPECT_EQ(ui->vs.flag2->spriteName(), "germany-flag");
    int vs = 0;
    ui->onVs.Add([&] { ++vs; });
    ui->vertTimingSlider->gameObject().SetActive(true);  // left up by a serve of the last match
    ui->ShowVS("Game to 11");
    EXPECT_TRUE(ui->vs.root->activeSelf());
    EXPECT_EQ(ui->vs.text->text(), "Game to 11");
    // Nothing is timed yet: no bar under the button.
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(ui->vertTimingSlider->gameObject().activeInHierarchy());
    // The button is still hidden after 24 frames, 0.4 s, and must be there after 32, about 0.53 s,
    // so its delay lies between the two.
    for (int i = 0; i < 24; ++i) Frame();  // 0.4 s
    EXPECT_FALSE(ui->vs.button->activeSelf());
    for (int i = 0; i < 8; ++i) Frame();
    ASSERT_TRUE(ui->vs.button->activeSelf());
    EXPECT_FALSE(barShown());
    Tap(ui->vs.button);
    EXPECT_EQ(vs, 1);
    EXPECT_FALSE(ui->vs.root->activeSelf());
    // Play starts: the swing bar is back; the serve bar waits for the serve.
    EXPECT_TRUE(barShown());
    // The bar switched on by hand before ShowVS must not come back when the screen closes.
    EXPECT_FALSE(ui->vertTimingSlider->gameObject().activeInHierarchy());
}

TEST_F(MatchUITest, FpsLabelOnlyWhileTheReadoutIsAskedFor) {
    Init(GameMode::GameModeCareer);
    // The switch is static, so it is set explicitly here and turned off again at the end.
    engine::FrameStats::SetShown(false);
    Frame({}, 0.025);
    EXPECT_FALSE(ui->fps->gameObject().activeSelf());
    engine::FrameStats::SetShown(true);
    Frame({}, 0.025);
    EXPECT_TRUE(ui->fps->gameObject().activeSelf());
    // One frame of 0.025 s is a rate of 1 / 0.025 = 40.
    EXPECT_EQ(ui->fps->text(), "40");
    engine::FrameStats::SetShown(false);
    Frame({}, 0.025);
    EXPECT_FALSE(ui->fps->gameObject().activeSelf());
}

}  // namespace
