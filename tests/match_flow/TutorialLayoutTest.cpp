// The lesson's words and hand as a person sees them, in every shape of window, frame by frame of
// a whole lesson and in each language: the trainer's comment, the bubble and the hand never cover
// each other, every text stays inside its box, and none reached the screen without the table.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/TutorialDemo.h"
#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/Time.h"
#include "engine/WindowSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "engine/ui2d/TextAudit.h"
#include "match/CameraController.h"
#include "match/MatchScene.h"
#include "match/MatchUI.h"
#include "match/TutorialMatchController.h"
#include "match/TutorialScene.h"
#include "players/ScriptedHuman.h"
#include "tests/support/LayoutProblems.h"
#include "tests/support/TestWorld.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UIHand.h"
#include "ui/widgets/UINotification.h"

namespace {

using T = TutorialMatchController;
using testing_support::Overlap;
using testing_support::VisibleRect;

// A scripted person plays the whole lesson once for each window shape, and every fourth frame is
// laid out and measured in Chinese and English, then once more in the pseudo language to find
// texts that bypass the table. Problems are gathered as strings while the lesson runs and reported
// together when it has ended. Screen size, display scale, time scale and log level are static
// engine state, so TearDown puts them back.
class TutorialLayout : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // Labels are measured with real glyphs, so the font must be up before a canvas is built; a
        // failure here keeps the test body from running.
        ASSERT_TRUE(engine::ui2d::Font::Initialize());
        match_scene::SetDresser({});
    }
    void TearDown() override {
        MatchController::SetInitParameters(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Input::SetFrame({});
        engine::Input::SetScreenSize(1280, 720);
        engine::WindowSettings::SetDisplayScale(1.0f);
        engine::ui2d::Font::Shutdown();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        TestWorld::TearDown();
    }
};

struct Shown {
    std::string name;
    glm::vec4 rect;
};

TEST_F(TutorialLayout, CommentBubbleAndHandNeverCoverEachOtherAndTextsStayInTheirBoxes) {
    for (const testing_support::ScreenShape& shape : testing_support::LayoutShapes()) {
        const glm::ivec2 size = shape.size;
        const std::string& at = shape.name;
        Restart();
        // Scale and size are set before the canvas is created, so that it is built for this shape
        // from its first layout.
        engine::WindowSettings::SetDisplayScale(shape.displayScale);
        engine::Input::SetScreenSize(size.x, size.y);
        engine::Input::SetFrame({});
        MatchController::SetInitParameters(FirstCareerMatchAsTutorial());
        match_scene::Court court = match_scene::BuildCourt();
        auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
        MatchUI* ui = MatchUI::Build(canvas);
        T* lesson = tutorial_scene::Build(court, canvas, ui, UIDialog::Create(canvas));
        bool complete = false;
        // Hooked up before the lesson is switched on so no stage goes unheard; once "complete" has
        // been seen, later calls cannot reset it.
        lesson->onLesson = [&](const std::string& l, bool) { complete = complete || l == "complete"; };
        lesson->gameObject().SetActive(true);
        engine::HeadlessRunner::RunFrames(1);
        // Made after the first frame because it takes the lesson's player and first camera, which
        // must exist by then.
        ScriptedHuman person(lesson->human, lesson->cameras()[0]->GetComponent<engine::Camera>());

        std::vector<std::string> problems;
        int checked = 0, handSeen = 0, bubbleSeen = 0, commentSeen = 0;
        // At most 60 * 60 * 6 = 21600 frames, six minutes at 60 a second, so a stuck lesson ends
        // the loop instead of hanging it.
        for (int frame = 0; frame < 60 * 60 * 6 && !complete; ++frame) {
            ScriptedHuman::RunFrame({&person});
            if (frame % 4) continue;
            // The frame as it stands, in each language: the words follow a switch at once.
            for (engine::Language language : {engine::Language::Chinese, engine::Language::English}) {
                engine::TextTable::SetLanguage(language);
                const std::string in = std::string(engine::TextTable::Code(language)) + ": ";
                // Rectangles are read right after this; without a new layout they would still be
                // those of the previous language's words.
                canvas->LayoutNow();
                std::vector<Shown> shown;
                // Passes over what a person could not see: missing, inactive or fully transparent
                // widgets. The count rises once per language, so one looked-at frame can add two.
                auto add = [&](const engine::ui2d::Widget* w, const char* name, int& seen) {
                    if (!w || !w->gameObject().activeInHierarchy() || w->alpha <= 0.0f) return;
                    shown.push_back({name, VisibleRect(*w)});
                    ++seen;
                };
                // The comment is measured by the box around its label; with no text, null is
                // handed on and the empty box is not counted.
                add(lesson->testLabel && !lesson->testLabel->text().empty()
                        ? testing_support::ParentWidget(*lesson->testLabel)
                        : nullptr,
                    "comment", commentSeen);
                add(ui->notification ? ui->notification->GetComponent<engine::ui2d::Widget>() : nullptr,
                    "bubble", bubbleSeen);
                add(ui->hand ? ui->hand->hand : nullptr, "hand", handSeen);
                // Starting j after i compares each pair once: with three shown, 0-1, 0-2 and 1-2.
                for (std::size_t i = 0; i < shown.size(); ++i)
                    for (std::size_t j = i + 1; j < shown.size(); ++j)
                        if (Overlap(shown[i].rect, shown[j].rect))
                            problems.push_back(in + shown[i].name + " over " + shown[j].name);
                std::vector<std::string> labels;
                for (engine::ui2d::Label* label :
                     {lesson->testLabel, ui->notification ? ui->notification->text : nullptr})
                    if (label && label->gameObject().activeInHierarchy())
                        testing_support::LabelProblems(*label, labels);
                for (const std::string& p : labels) problems.push_back(in + p);
            }
            engine::TextTable::SetLanguage(engine::Language::Pseudo);
            canvas->LayoutNow();
            for (const std::string& p : engine::ui2d::TextsOutsideTable(*canvas))
                problems.push_back("outside the table: " + p);
            // Put back before the next frame is played, so the lesson itself runs on in Chinese
            // and the other languages are only looked at.
            engine::TextTable::SetLanguage(engine::Language::Chinese);
            ++checked;
        }
        // A fatal check: the remaining shapes are not tried and the problems gathered so far are
        // not printed.
        ASSERT_TRUE(complete) << at << ": the lesson did not end";
        // A part that never appeared could not overlap anything, so a count of zero would make the
        // checks above pass without meaning.
        EXPECT_GT(handSeen, 0) << at;
        EXPECT_GT(bubbleSeen, 0) << at;
        EXPECT_GT(commentSeen, 0) << at;
        // One line per kind of problem is enough to read.
        std::sort(problems.begin(), problems.end());
        // unique drops only neighbouring equals, hence the sort first; the same overlap in fifty
        // frames then reads as one line.
        problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
        for (const std::string& p : problems) ADD_FAILURE() << at << ": " << p;
        std::printf("[layout] %s: %d frames looked at\n", at.c_str(), checked);
    }
}

}  // namespace
