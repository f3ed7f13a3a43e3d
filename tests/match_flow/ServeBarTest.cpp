// The serve bar as a person meets it: hung beside the serving player, and graded where it was
// drawn. A press is read at the start of the frame after the picture the person pressed on, so
// the test reads the thumb off the laid-out picture of one frame and presses in the next.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "match/MatchUI.h"
#include "match/UITimingSlider.h"
#include "players/HumanPlayer.h"
#include "players/PlayerCamera.h"
#include "tests/match_flow/MatchFlowFixture.h"

namespace match_flow_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool Inside(const glm::vec4& rect, glm::vec2 p) {
    return p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
}

class ServeBar : public MatchFlowTest {
protected:
    HumanPlayer* ReadyServer(GameMode mode = GameMode::GameModeArcade) {
        auto p = std::make_shared<MatchParameters>();
        p->gameMode = mode;
        StartMatch(p);
        auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
        if (!human) return nullptr;
        for (int i = 0; i < 240 && !human->readyToTakeServe; ++i) Tick({});
        Tick({});  // the bar's first picture
        return human->readyToTakeServe ? human : nullptr;
    }
    static void Tick(const engine::Input::FrameState& input) {
        engine::Input::SetFrame(input);
        engine::World::Current().Tick(kFrame);
    }
    // Where the last frame drew the thumb, as a value of the bar (-1 foot .. 1 top).
    float DrawnValue() const {
        ui->vertTimingSlider->slider->canvas()->LayoutNow();
        const glm::vec4 bar = ui->vertTimingSlider->slider->screenRect();
        const glm::vec2 thumb = ui->vertTimingSlider->thumb->screenCenter();
        return (thumb.y - (bar.y + bar.w * 0.5f)) / (bar.w * 0.5f);
    }
    // The quality the bands under the drawn thumb promise: 0 best, 1 good, 2 poor.
    int DrawnBand() const {
        const glm::vec2 thumb = ui->vertTimingSlider->thumb->screenCenter();
        const glm::vec2 probe{ui->vertTimingSlider->slider->screenCenter().x, thumb.y};
        if (Inside(ui->vertTimingSlider->bestZone->screenRect(), probe)) return 0;
        if (Inside(ui->vertTimingSlider->goodZone->screenRect(), probe)) return 1;
        return 2;
    }
    static engine::Input::FrameState Touch(engine::TouchPhase phase) {
        engine::Input::FrameState s;
        s.touches.push_back({0, {900.0f, 200.0f}, {0, 0}, phase});
        return s;
    }
};

TEST_F(ServeBar, HangsBesideTheServerWithItsBandsAroundTheMiddle) {
    HumanPlayer* human = ReadyServer();
    ASSERT_NE(human, nullptr);
    UIVertTimingSlider* bar = ui->vertTimingSlider;
    ASSERT_TRUE(bar->gameObject().activeInHierarchy());
    const glm::vec2 zones = human->ServeBarZones();
    ASSERT_GT(zones.x, 0.0f);
    ASSERT_GT(zones.y, zones.x);
    bar->slider->canvas()->LayoutNow();
    const glm::vec4 rect = bar->slider->screenRect();
    EXPECT_NEAR(bar->bestZone->screenRect().w, rect.w * zones.x, 1.0f);
    EXPECT_NEAR(bar->goodZone->screenRect().w, rect.w * zones.y, 1.0f);
    EXPECT_NEAR(bar->bestZone->screenCenter().y, rect.y + rect.w * 0.5f, 1.0f);
    // Beside the player as its camera shows it: level with its feet, a little to one side.
    auto* view = dynamic_cast<engine::Component*>(human->myCamera);
    ASSERT_NE(view, nullptr);
    const glm::vec3 feet =
        view->GetComponent<engine::Camera>()->WorldToScreenPoint(human->transform().position(), {1280, 720});
    EXPECT_NEAR(rect.y, feet.y, 0.35f * rect.w);
    const float across = std::abs(feet.x - (rect.x + rect.z * 0.5f));
    EXPECT_GT(across, rect.z) << "the bar stands on the player";
    EXPECT_LT(across, 200.0f) << "the bar is not beside the player";
    EXPECT_EQ(bar->slider->transform()
                  .FindDeep("caption")
                  ->gameObject()
                  .GetComponent<engine::ui2d::Label>()
                  ->text(),
              MatchUI::kServe.str());
}

// The grade is the band the thumb was drawn in, at the middle and at both edges of each band,
// with the bar rising and falling through them.
TEST_F(ServeBar, APressGradesWhereTheThumbWasDrawn) {
    struct Target {
        float value;  // as a fraction of the band edges: best edge = 1, good edge = 2
        int expected;
    };
    const Target targets[] = {{0.0f, 0}, {0.8f, 0}, {-0.8f, 0}, {1.3f, 1}, {-1.3f, 1}, {1.9f, 1}, {2.3f, 2}};
    for (const Target& target : targets) {
        for (int direction : {1, -1}) {
            SCOPED_TRACE(std::to_string(target.value) + (direction > 0 ? " rising" : " falling"));
            HumanPlayer* human = ReadyServer();
            ASSERT_NE(human, nullptr);
            const glm::vec2 zones = human->ServeBarZones();
            const float edge = std::abs(target.value) <= 1.0f ? zones.x : zones.y;
            const float band =
                std::abs(target.value) <= 1.0f ? std::abs(target.value) : std::abs(target.value) - 1.0f;
            const float below = std::abs(target.value) <= 1.0f ? 0.0f : zones.x;
            const float wanted = std::copysign(below + (edge - below) * band, target.value);
            // One frame moves the bar this far; the nearest drawn frame lies within half of it.
            const float step = human->timingPingPong.speed * static_cast<float>(kFrame);
            float drawn = DrawnValue();
            int frames = 0;
            while (
                !(std::abs(drawn - wanted) <= 0.5f * step && human->timingPingPong.direction == direction) &&
                frames++ < 2000) {
                Tick({});
                drawn = DrawnValue();
            }
            ASSERT_LT(frames, 2000);
            const int promised = DrawnBand();
            ASSERT_EQ(promised, target.expected) << "the bands are not where the grades are";
            Tick(Touch(engine::TouchPhase::Began));
            // Drawn positions are read off whole pixels.
            const float pixel = 2.0f / ui->vertTimingSlider->slider->screenRect().w;
            EXPECT_NEAR(DrawnValue(), drawn, pixel) << "the thumb moved on after the press";
            Tick(Touch(engine::TouchPhase::Ended));
            for (int i = 0; i < 20 && human->isInServe(); ++i) Tick({});
            ASSERT_FALSE(human->isInServe()) << "the serve was not struck";
            EXPECT_NEAR(human->serveTimingValue(), drawn, pixel);
            EXPECT_EQ(human->lastQuality, target.expected);
            Restart();
        }
    }
}

}  // namespace
}  // namespace match_flow_test
