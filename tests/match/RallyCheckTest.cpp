// The per-frame glitch watch: silent over real play, and each kind of glitch, staged on a live
// match, is counted once.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Random.h"
#include "match/AiMatchController.h"
#include "match/MatchSimulator.h"
#include "match/RallyCheck.h"
#include "physics/Ball.h"
#include "players/PlayerBase.h"
#include "tests/support/ComputerMatchWorld.h"
#include "tests/support/MatchAccess.h"

namespace {

class Watch : public testing_support::ComputerMatchWorld {
protected:
    void SetUp() override {
        ComputerMatchWorld::SetUp();
        engine::Random::Seed(3);
        match = BuildAiMatch(12, 12);
        check = engine::GameObject::Create("RallyCheck")->AddComponent<RallyCheck>();
        check->match = match;
    }
    // Plays on until the ball is in the air in a rally after the serve.
    void UntilRallyFlight() {
        ASSERT_TRUE(engine::HeadlessRunner::RunUntil(
            [this] {
                return match->ballInGame() && match->numShotsInPoint() >= 2 &&
                       match->ball()->symFlight.active();
            },
            60 * 60));
    }
    AiMatchController* match = nullptr;
    RallyCheck* check = nullptr;
};

TEST_F(Watch, RealPlayRaisesNothing) {
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil([this] { return match->points.size() >= 6; }, 60 * 60 * 10));
    EXPECT_EQ(check->violations.total(), 0) << (check->log.empty() ? "" : check->log.front());
}

TEST_F(Watch, StagedGlitchesAreEachCountedOnce) {
    UntilRallyFlight();
    ASSERT_EQ(check->violations.total(), 0);
    Ball* ball = match->ball();
    const glm::vec3 keep = ball->transform().position();

    ball->transform().SetPosition({keep.x, -0.2f, keep.z});
    check->LateUpdate();
    EXPECT_EQ(check->violations.ballBelowPlane, 1);

    // Through the receiver's chest, over several frames: one pass.
    const glm::vec3 chest = match->activePlayer()->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f);
    ball->transform().SetPosition(chest);
    for (int i = 0; i < 3; ++i) check->LateUpdate();
    EXPECT_EQ(check->violations.ballInsidePlayer, 1);
    ball->transform().SetPosition(keep);

    // Nothing moves for longer than the limit while the ball is in play: both players froze.
    for (int i = 0; i < 200; ++i) check->LateUpdate();
    EXPECT_EQ(check->violations.playerFrozen, 2);

    // A point the score receives with no landing behind it.
    MatchTestAccess::Score(*match).AwardPointTo(0);
    check->LateUpdate();
    EXPECT_EQ(check->violations.pointNotRefereed, 1);
    EXPECT_EQ(check->violations.total(), 5);
    EXPECT_EQ(check->log.size(), 5u);
}

TEST_F(Watch, PointForTheWrongSideIsNotTheReferees) {
    UntilRallyFlight();
    // The referee is bypassed: the ball lands in on the receiver's half, the receiver is credited.
    PlayerBase* receiver = match->activePlayer();
    Ball* ball = match->ball();
    const float side = static_cast<float>(receiver->tableSide);
    ball->transform().SetPosition({0.0f, 0.0f, side * 3.0f});
    ball->onCollision.RemoveOwner(match);
    ball->onCollision.Raise(ball, "Table", false);
    MatchTestAccess::Score(*match).AwardPointTo(receiver->playerTag);
    check->LateUpdate();
    EXPECT_EQ(check->violations.pointNotRefereed, 1);
}

TEST_F(Watch, SimulatorCountsWithCheck) {
    const MatchOutcome r = PlayAiMatch(12, 12, 5, 3, 1, true);
    EXPECT_TRUE(r.finished());
    EXPECT_EQ(r.violations.total(), 0) << (r.violationLog.empty() ? "" : r.violationLog.front());
}

}  // namespace
