// Every camera a match directs must see the arena from inside: within its walls and under its
// lamps. A camera that climbs out through the top looks down on the lamps (bright panels over the
// floor) and out over the walls.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/Arena.h"
#include "engine/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "match/MatchUI.h"
#include "progression/CareerGameMode.h"
#include "tests/match_flow/MatchFlowFixture.h"

namespace match_flow_test {
namespace {

struct Case {
    std::string name;
    std::function<std::shared_ptr<MatchParameters>()> parameters;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

std::shared_ptr<MatchParameters> SplitScreen() {
    auto p = std::make_shared<MatchParameters>();
    p->SetSplitScreen();
    return p;
}

// Against the first career partner: the opening show circles the hall before play.
std::shared_ptr<MatchParameters> Career() {
    auto p = std::make_shared<MatchParameters>();
    const CareerGameMode* ladder = CareerGameMode::instance();
    if (!ladder || !ladder->group(0) || ladder->group(0)->playerDefs.empty()) return nullptr;
    const CareerPlayer& first = ladder->group(0)->playerDefs.front();
    p->SetCareer(std::make_shared<CareerPlayer>(first), {1, 11, first.playerDef}, {"你", 0});
    return p;
}

class CameraInHall : public MatchFlowTest, public testing::WithParamInterface<Case> {
protected:
    // Runs the match for `frames` frames and checks every camera after each one.
    void ExpectCamerasInside(const std::string& phase, int frames) {
        engine::HeadlessRunner::RunUntil(
            [&] {
                for (std::size_t i = 0; i < match->cameras().size(); ++i) ExpectInside(phase, i);
                return ::testing::Test::HasFailure();  // the first bad frame is enough
            },
            frames);
    }

private:
    void ExpectInside(const std::string& phase, std::size_t index) {
        const CameraController* c = match->cameras()[index];
        const engine::Camera* lens = c->GetComponent<engine::Camera>();
        // The near plane must not reach through a wall either.
        const float margin = lens ? lens->nearClipPlane : 0.0f;
        const glm::vec3 p = c->transform().position();
        const std::string where = phase + ", camera " + std::to_string(index) + " at (" +
                                  std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                  std::to_string(p.z) + ")";
        EXPECT_LT(p.y, arena::kCeilingHeight - arena::kLampDrop - margin) << where << " is above the lamps";
        EXPECT_GT(p.y, -arena::kFloorDepth + margin) << where << " is under the floor";
        EXPECT_LT(std::abs(p.x), arena::kHallHalfWidth - margin) << where << " is beyond a side wall";
        EXPECT_LT(std::abs(p.z), arena::kHallHalfLength - margin) << where << " is beyond an end wall";
    }
};

TEST_P(CameraInHall, ThroughTheOpeningAndBothSidesServing) {
    std::shared_ptr<MatchParameters> p = GetParam().parameters();
    ASSERT_NE(p, nullptr);
    StartMatch(p);
    if (match->showGame()) {
        // The opening show sweeps from one end of its arc; its height never changes.
        ExpectCamerasInside("opening show", 120);
        ui->OnVSClick();
    }
    // Long enough for the glide to settle: the person's camera is highest while it waits for the
    // other side's serve.
    ExpectCamerasInside("first serves", 300);
    // The winner of a point serves the next one.
    const int firstServer = server();
    Point(1 - firstServer);
    engine::HeadlessRunner::RunFrames(1);
    ASSERT_EQ(server(), 1 - firstServer);
    ExpectCamerasInside("the other side serving", 300);
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraInHall,
                         testing::Values(Case{"SplitScreen", SplitScreen}, Case{"Career", Career}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace match_flow_test
