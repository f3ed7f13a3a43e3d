// A person's match nobody watches (the balance report's) puts the ball away between points and
// leaves it unturned as it flies; nothing of the match reads either, so it plays the very points
// a watched one plays, seed for seed.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "match/CameraController.h"
#include "physics/Ball.h"
#include "players/HumanPlayer.h"
#include "players/ScriptedHuman.h"
#include "tests/match_flow/MatchFlowFixture.h"

namespace match_flow_test {
namespace {

struct PointPlayed {
    int winner, strokes;
    FaultReason fault;
    bool operator==(const PointPlayed&) const = default;
};

class UnwatchedMatch : public MatchFlowTest {
protected:
    std::vector<PointPlayed> Play(bool watched) {
        Restart();
        engine::Random::Seed(21);
        auto p = std::make_shared<MatchParameters>();
        p->gameMode = GameMode::GameModeArcade;
        p->numPointsInGame = 5;
        StartMatch(p);
        match->finishHeadlinesAtOnce = false;
        match->parkBallBetweenPoints = !watched;
        match->ball->facesFlight = watched;
        std::vector<PointPlayed> points;
        match->onPointCredited = [&points](PlayerBase* winner, FaultReason fault, int strokes) {
            points.push_back({winner ? winner->playerTag : -1, strokes, fault});
        };
        auto* human = dynamic_cast<HumanPlayer*>(match->PlayerForIndex(0));
        EXPECT_NE(human, nullptr);
        if (!human) return points;
        ScriptedHuman::Settings s;
        s.seed = 5;
        ScriptedHuman person(human, match->cameras[0]->GetComponent<engine::Camera>(), s);
        for (int f = 0; f < 60 * 60 * 20 && !match->isGameDone; ++f) ScriptedHuman::RunFrame({&person});
        EXPECT_TRUE(match->isGameDone);
        return points;
    }
};

TEST_F(UnwatchedMatch, PlaysTheSamePointsAsAWatchedOne) {
    const std::vector<PointPlayed> watched = Play(true);
    ASSERT_GE(watched.size(), 5u);
    EXPECT_EQ(Play(false), watched);
}

}  // namespace
}  // namespace match_flow_test
