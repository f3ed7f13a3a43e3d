// The computer player's stroke decisions: aim, score drift, serve delay and pressure.
#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "players/AiPlayer.h"
#include "tests/players/PlayerFixture.h"

namespace player_test {
namespace {

// Sets the median and leaves the remaining fields at their GaussParams defaults.
GaussParams Fixed(float median) {
    GaussParams g;
    g.median = median;
    return g;
}

class AiTest : public PlayerTest {
protected:
    // The human is created first because the AI's Init takes a pointer to its opponent. Tests that
    // change def afterwards repeat Init and then Equip, in the same order as here.
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Random::Seed(7);
        human = AddPlayer<PlayerBase>(-1);
        ai = AddPlayer<AiPlayer>(+1);
        human->Init(&match, 0, -1);
        def.timing = def.serveTiming = def.inAirTiming = def.defenseTiming = Fixed(0.0f);
        def.horizontalPosition = def.horizontalPositionLong = def.horizontalPositionSmash = Fixed(0.0f);
        def.longPositionReference = def.smashPositionReference =
            PlayerDeffinition::PositionReference::OpponentPosition;
        ai->Init(&match, 1, +1, def, human, 0);
        Equip();
    }
    void Equip() {
        ai->SetRacket(MakeRacket(), false);
        ai->SetShoe(MakeShoe(12.0f, 10.0f, 3.0f, 10.0f), false);
    }
    // Launch gives the ball a flight that ends on the AI's half, then the position is overwritten
    // with the contact height the test wants. Setting ai->ball directly skips the usual hand-over
    // through the match.
    void BallAtAi(float y) {
        Launch({0, 1, -4}, {0, 0, 4}, 1.0f);
        ball->transform().SetPosition({0, y, 4});
        ai->ball = ball;
    }
    PlayerDeffinition::PlayerDef def;
    PlayerBase* human = nullptr;
    AiPlayer* ai = nullptr;
};

// A timing of 0 lies below the racket's 0.01 lower limit, so the penalty is 0 and the first band's
// xMult of 1 keeps the full half width of 2.5.
TEST_F(AiTest, DropShotWithoutSpreadGoesToTheSideLineAwayFromTheOpponent) {
    for (float opponentX : {1.0f, -1.0f}) {
        human->transform().SetPosition({opponentX, 0, -4});
        BallAtAi(1.2f);  // above the long-shot height: a perfect stroke is a drop shot
        const HitParams hp = ai->AIHitParams({0, 0, -3}, false);
        EXPECT_EQ(ai->GetShotType(false, hp.penalty), ShotType::DropShot);
        EXPECT_FLOAT_EQ(hp.landingPosition.x, opponentX > 0 ? -2.5f : 2.5f) << "opponent at " << opponentX;
    }
}

TEST_F(AiTest, TrailingPlayerReachesItsBestTimingAtTheConfiguredDeficit) {
    GaussParams timing = Fixed(0.1f);  // the worst timing: penalty 1
    timing.useScoreAdjustForBest = true;
    timing.bestMedian = 0.0f;
    timing.scoreDiffForBest = 3;
    def.timing = timing;
    ai->Init(&match, 1, +1, def, human, 0);
    Equip();
    struct Case {
        int aiScore, humanScore;
        float penalty;
    } cases[] = {{0, 0, 1.0f}, {2, 2, 1.0f}, {0, 3, 0.0f}, {1, 6, 0.0f}, {4, 5, 0.0566667f / 0.09f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aiScore << ":" << c.humanScore);
        match.scores[1] = c.aiScore;
        match.scores[0] = c.humanScore;
        BallAtAi(1.2f);
        // Zero pressure leaves the penalty unscaled, so the expected values depend on timing
        // alone.
        ball->pressure = 0.0f;
        EXPECT_NEAR(ai->AIHitParams({0, 0, -3}, false).penalty, c.penalty, 1e-4f);
    }
}

TEST_F(AiTest, ServeIsStruckHalfASecondAfterItStarts) {
    const double start = engine::Time::timeExact();
    match.StartServe(ai);
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil([&] { return !match.hits.empty(); }, 120));
    // The stroke can fall on a frame boundary after the half second, hence a tolerance of one
    // frame.
    EXPECT_NEAR(engine::Time::timeExact() - start, 0.5, engine::HeadlessRunner::kFrameTime + 1e-6);
    EXPECT_FALSE(ai->isInServe());
    EXPECT_TRUE(match.inGame);
    EXPECT_EQ(human->ball, ball);
}

TEST_F(AiTest, PressureFactorMakesTheReceiversPenaltyGrow) {
    def.pressureMult = 1.5f;
    ai->Init(&match, 1, +1, def, human, 0);
    Equip();
    BallAtAi(1.2f);
    const HitParams hp = ai->AIHitParams({0, 0, -3}, false);
    EXPECT_FLOAT_EQ(hp.pressure, 1.5f);  // the band's pressure is 1
    // With shots above zero the referee drops hits while inGame is false, so both are set to make
    // this count as a stroke within a rally.
    match.inGame = true;
    match.shots = 1;
    ai->HitBall(hp);
    EXPECT_FLOAT_EQ(ball->pressure, 1.5f);
    // The stroke leaves its pressure on the ball, and the receiver's penalty is multiplied by it:
    // 0.5 * 1.5 = 0.75.
    EXPECT_NEAR(human->NormalizedPenalty(0.055f, false), 0.75f, 1e-5f);
}

}  // namespace
}  // namespace player_test
