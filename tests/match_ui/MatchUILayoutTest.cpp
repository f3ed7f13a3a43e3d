// The match display in every shape of window (LayoutShapes): in split screen each half has its
// own headline that stays in its half (in every camera set-up), and the texts of a match fit their
// labels and the screen, single player and split alike. Each display is built once and the window
// resized under it.
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/TextAnimation.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchController.h"
#include "match/MatchUI.h"
#include "match/UIPlayerScoreBoard.h"
#include "progression/CareerGameMode.h"
#include "tests/support/LayoutProblems.h"
#include "tests/support/TestWorld.h"

namespace {

// A full-length name, as a player may type it.
const engine::Text kLongName = engine::Text::Verbatim("一二三四五六七八九十甲乙");

// Lays out a match display with long names, without running a match, and turns each layout problem
// found into a test failure. Build has to come first in a test: it fills canvas, ui and match,
// which the Expect helpers and the tests then share. One test walks through the window shapes
// itself and checks the headline rectangles by hand. The other puts the display into one state
// after another and leaves the shapes to the helper.
class MatchUILayout : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(engine::ui2d::Font::Initialize());
    }
    void TearDown() override {
        // The init parameters are static and would outlive the fixture, so the next test would
        // start with this one's mode.
        MatchController::SetInitParameters(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::ui2d::Font::Shutdown();
        TestWorld::TearDown();
    }
    // The display for a match of this mode at this screen size, with long names on the boards.
    void Build(glm::ivec2 size, GameMode mode) {
        Restart();
        engine::Input::SetScreenSize(size.x, size.y);
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui2d::Canvas>();
        ui = MatchUI::Build(canvas);
        engine::GameObject* o = engine::GameObject::Create("Match");
        // Switched off before the controller is added, so the component is attached without a
        // match starting.
        o->SetActive(false);
        match = o->AddComponent<MatchController>();
        match->setup.ui = ui;
        // Both cameras exist in every mode, because a split-screen camera set-up is applied to
        // cameras 0 and 1.
        for (int i = 0; i < 2; ++i)
            match->AddCamera(
                engine::GameObject::Create("Cam" + std::to_string(i))->AddComponent<CameraController>());
        auto params = std::make_shared<MatchParameters>();
        if (mode == GameMode::SplitScreen)
            params->SetSplitScreen();
        else
            params->gameMode = mode;
        // Init is not handed the mode, so the parameters that carry it must be set before that
        // call.
        MatchController::SetInitParameters(params);
        canvas->Layout(size);
        ui->Init(match, kLongName, 0, kLongName, 9);
        // Init has just changed texts and visible parts, so the layout made before it no longer
        // holds.
        canvas->LayoutNow();
    }
    // For a test that loops over the window shapes itself and has already laid out the canvas; the
    // state text tells which step failed.
    void Expect(const std::string& state) {
        for (const std::string& p : testing_support::ProblemsInEveryLanguage(*canvas, ui->gameObject()))
            ADD_FAILURE() << state << ": " << p;
    }
    // Differs from Expect in the null third argument, and serves the test that has no loop over
    // shapes of its own.
    void ExpectAtEveryShape(const std::string& state) {
        for (const std::string& p :
             testing_support::ProblemsInEveryLanguage(*canvas, ui->gameObject(), nullptr))
            ADD_FAILURE() << state << ": " << p;
    }
    engine::ui2d::Canvas* canvas = nullptr;
    MatchUI* ui = nullptr;
    MatchController* match = nullptr;
};

TEST_F(MatchUILayout, SplitScreenHeadlinesStayInTheirHalvesInEverySetUp) {
    // Two of the texts carry numbers or the long name and one is a short fixed text, so the
    // headline is tried at different widths.
    const engine::Text texts[] = {GameMatchController::MatchLength(1, 11),
                                  GameMatchController::GamePoint(kLongName), GameMatchController::kYouWon};
    Build({1280, 720}, GameMode::SplitScreen);
    for (const testing_support::ScreenShape& shape : testing_support::LayoutShapes()) {
        const glm::ivec2 size = shape.size;
        engine::Input::SetScreenSize(size.x, size.y);
        canvas->Layout(size);
        for (int setup = 0; setup < static_cast<int>(MatchUI::CameraSetups().size()); ++setup) {
            ui->SetCameraSetup(setup);
            // Laid out again after the set-up changes and once more after the texts do, so the
            // rectangles below belong to the current state.
            canvas->Layout(size);
            for (const engine::Text& text : texts) {
                const std::string at =
                    shape.name + " set-up " + std::to_string(setup) + " \"" + text.str() + "\"";
                // The same text goes to both halves, so each headline has to hold it.
                ui->showTextsForPlayers(text, text);
                canvas->Layout(size);
                const float half = size.x / 2.0f;
                int i = 0;
                for (engine::ui2d::TextAnimation* headline :
                     {ui->headlines.textEffect, ui->headlines.textEffectCam2}) {
                    auto* label = headline->GetComponent<engine::ui2d::Label>();
                    ASSERT_TRUE(label->gameObject().activeInHierarchy()) << at;
                    const glm::vec4 r = label->screenRect();
                    // Headline 0 belongs to the left half and headline 1 to the right: at a width
                    // of 1280 they must lie in 0 to 640 and 640 to 1280, with one unit of
                    // tolerance. The rectangle holds its corner in x and y and its size in z and
                    // w.
                    const float from = i == 0 ? 0.0f : half, to = i == 0 ? half : static_cast<float>(size.x);
                    EXPECT_GE(r.x, from - 1.0f) << at << " headline " << i << " crosses into the other half";
                    EXPECT_LE(r.x + r.z, to + 1.0f)
                        << at << " headline " << i << " crosses into the other half";
                    EXPECT_GE(r.y, -1.0f) << at;
                    EXPECT_LE(r.y + r.w, size.y + 1.0f) << at;
                    ++i;
                }
                Expect(at);
            }
        }
    }
    // The screen size is global input state that TearDown does not put back.
    engine::Input::SetScreenSize(1280, 720);
}

TEST_F(MatchUILayout, TheTextsOfAMatchFitEveryWindow) {
    Build({1280, 720}, GameMode::GameModeCareer);
    ui->showText(GameMatchController::MatchPoint(kLongName));
    // The states build on one display: the grade is added while the match point headline is
    // already set, and both are checked together.
    ui->ShowTiming(0.0f, {640.0f, 220.0f, 0.0f}, 0, true, 0.0f);
    ExpectAtEveryShape("a best grade and a match point");
    ui->ShowTiming(0.0f, {640.0f, 220.0f, 0.0f}, 0, false, 0.0f);
    ExpectAtEveryShape("an aim off the table");
    ui->showPauseMenu();
    ExpectAtEveryShape("paused");
    ui->OnPauseMenu(true);
    CareerPlayer opponent;
    opponent.oneStar = 2;
    opponent.twoStars = 3;
    opponent.threeStars = 5;
    ui->ShowVS(CareerPlayer::DescribeStars(kLongName, opponent));
    ExpectAtEveryShape("the opening screen");
}

}  // namespace
