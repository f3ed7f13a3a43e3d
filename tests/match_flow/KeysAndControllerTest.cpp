// The first player on the keyboard or a controller: a whole match played on either alone (its
// opening and its result answered with them too), strokes graded by the very rules a finger's
// are, and a swipe key the player chose that serves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "match/GameMatchController.h"
#include "match/MatchUI.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "progression/CareerGameMode.h"
#include "progression/UIWinDialog.h"
#include "tests/match_flow/MatchFlowFixture.h"
#include "tests/support/ProgramScenes.h"

namespace {

using Device = ScriptedHuman::Device;

// A frame in which the device's "press" (Enter, or A) goes down, then one with nothing.
void PressOn(Device device) {
    engine::Input::FrameState s;
    if (device == Device::Keyboard) {
        s.keysDown = s.keysHeld = {"return"};
        s.enter = true;
    } else {
        engine::Gamepad g;
        g.id = 100;
        g.held[0] = g.down[0] = true;
        s.gamepads = {g};
    }
    engine::Input::SetFrame(s);
    engine::HeadlessRunner::RunFrames(1);
    engine::Input::SetFrame({});
    engine::HeadlessRunner::RunFrames(20);
}

class KeysAndControllerMatch : public testing_support::ProgramScenes,
                               public testing::WithParamInterface<Device> {};

TEST_P(KeysAndControllerMatch, AWholeMatchIsPlayedOnThemAloneFromTheOpeningToTheMenus) {
    const Device device = GetParam();
    const CareerPlayer& first = CareerGameMode::instance()->group(0)->playerDefs[0];
    auto p = std::make_shared<MatchParameters>();
    p->SetCareer(std::make_shared<CareerPlayer>(first), {1, 3, first.playerDef}, {"你", 0});
    MatchController::Load(p);
    engine::HeadlessRunner::RunFrames(2);
    auto* match = engine::World::Current().FindObjectOfType<GameMatchController>();
    ASSERT_NE(match, nullptr);
    auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    ASSERT_NE(human, nullptr);
    ASSERT_NE(human->padFinger, nullptr);
    UIWinDialog* dialog = engine::World::Current().FindObjectsOfType<UIWinDialog>(true).front();

    // The opening screen's button, by the focus ring: the first press shows it, the next presses.
    engine::HeadlessRunner::RunFrames(60);
    ASSERT_TRUE(match->ui->vsButton->activeInHierarchy());
    for (int i = 0; i < 4 && match->ui->vsButton->activeInHierarchy(); ++i) PressOn(device);
    ASSERT_FALSE(match->ui->vsButton->activeInHierarchy()) << "the opening screen stays";

    ScriptedHuman::Settings settings;
    settings.device = device;
    settings.seed = 11;
    ScriptedHuman person(human, match->cameras[0]->GetComponent<engine::Camera>(), settings);
    for (int frame = 0; frame < 60 * 60 * 10 && !dialog->isShown(); ++frame)
        ScriptedHuman::RunFrame({&person});
    ASSERT_TRUE(dialog->isShown()) << "score " << match->score.totalScores[0] << ":"
                                   << match->score.totalScores[1];
    EXPECT_TRUE(match->isGameDone);
    EXPECT_GT(person.stats().serves, 0);
    EXPECT_GT(person.stats().swipes, 0);
    EXPECT_GT(match->score.totalScores[0], 0) << "the person's strokes won points";

    // The result's button the same way, and the menus come.
    engine::HeadlessRunner::RunFrames(60 * 5);
    for (int i = 0; i < 30 && engine::Scenes::activeSceneName() != scenes::kMenu; ++i) PressOn(device);
    EXPECT_EQ(engine::Scenes::activeSceneName(), scenes::kMenu);
}

INSTANTIATE_TEST_SUITE_P(Devices, KeysAndControllerMatch,
                         testing::Values(Device::Keyboard, Device::Controller),
                         [](const testing::TestParamInfo<Device>& info) {
                             return info.param == Device::Keyboard ? "Keyboard" : "Controller";
                         });

}  // namespace

namespace match_flow_test {
namespace {

struct Graded {
    int quality = -1;
    float touchTime = 0.0f;
    float timing = 0.0f;
    bool operator==(const Graded&) const = default;
};

class KeysGradedLikeTouches : public MatchFlowTest {
protected:
    // The first stroke of a fresh, seeded match, made `late` seconds after the ideal moment with
    // this device: the serve when the person serves, else the return of the computer's serve.
    Graded FirstStroke(Device device, float late, bool personServes) {
        Restart();
        engine::Random::Seed(1234);  // the same computer serve every time
        engine::Input::SetFrame({});
        auto p = std::make_shared<MatchParameters>();
        const CareerPlayer& first = CareerGameMode::instance()->group(0)->playerDefs[0];
        p->SetCareer(std::make_shared<CareerPlayer>(first), {1, 11, first.playerDef}, {"你", 0});
        StartMatch(p);
        ui->OnVSClick();
        Point(personServes ? 0 : 1);
        auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
        ScriptedHuman::Settings s;
        s.device = device;
        s.timingNoise = 0.0f;
        s.timingBias = late;
        s.missChance = 0.0f;
        s.wideChance = 0.0f;
        s.serveStyle = ScriptedHuman::ServeStyle::Swipe;
        s.seed = 3;
        ScriptedHuman person(human, match->cameras[0]->GetComponent<engine::Camera>(), s);
        for (int frame = 0; frame < 60 * 20 && human->lastQuality < 0; ++frame)
            ScriptedHuman::RunFrame({&person});
        return {human->lastQuality, human->touchTime, human->GetTiming()};
    }
};

TEST_F(KeysGradedLikeTouches, TheSameMomentGivesTheSameGradeOnEveryDevice) {
    for (bool serve : {false, true}) {
        std::vector<int> qualities;
        for (float late : {-0.15f, -0.06f, 0.0f, 0.06f, 0.15f}) {
            SCOPED_TRACE(std::string(serve ? "serve " : "return ") + std::to_string(late));
            const Graded touch = FirstStroke(Device::Touch, late, serve);
            ASSERT_GE(touch.quality, 0) << "the finger's stroke was graded";
            EXPECT_EQ(FirstStroke(Device::Keyboard, late, serve), touch);
            EXPECT_EQ(FirstStroke(Device::Controller, late, serve), touch);
            qualities.push_back(touch.quality);
        }
        // The grades mean something: on time is the best; a return far off is poor (the serve bar's
        // middle bands are wide for the first racket).
        EXPECT_EQ(qualities[2], 0);
        if (!serve) {
            EXPECT_GE(qualities.front(), 2);
            EXPECT_GE(qualities.back(), 2);
        }
    }
}

TEST_F(KeysGradedLikeTouches, ASwipeKeyThePlayerChoseServesAndTheOldOneDoesNot) {
    ASSERT_EQ(engine::KeyBindings::Bind(engine::KeyAction::Swipe, "j").result,
              engine::KeyBindings::Result::Bound);
    auto p = std::make_shared<MatchParameters>();
    const CareerPlayer& first = CareerGameMode::instance()->group(0)->playerDefs[0];
    p->SetCareer(std::make_shared<CareerPlayer>(first), {1, 11, first.playerDef}, {"你", 0});
    StartMatch(p);
    ui->OnVSClick();
    Point(0);
    auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil([human] { return human->readyToTakeServe; }, 600));
    auto hold = [](const std::string& key, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::FrameState s;
            s.keysHeld = {key};
            if (i == 0) s.keysDown = {key};
            engine::Input::SetFrame(s);
            engine::HeadlessRunner::RunFrames(1);
        }
        engine::Input::SetFrame({});
        engine::HeadlessRunner::RunFrames(30);
    };
    hold("space", 8);
    EXPECT_FALSE(human->serveFlight && human->serveFlight->thrownServeBall) << "the space bar swipes no more";
    EXPECT_EQ(match->numShotsInPoint(), 0);
    hold("j", 8);
    EXPECT_EQ(match->numShotsInPoint(), 1) << "the chosen key served";
}

}  // namespace
}  // namespace match_flow_test
