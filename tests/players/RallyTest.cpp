// Two computer players on a court with a ball and the small referee: strong players keep the ball
// going, and the stronger player wins most points over a seeded run.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/Random.h"
#include "players/AiPlayer.h"
#include "tests/players/PlayerFixture.h"

namespace player_test {
namespace {

GaussParams Gauss(float median, float sigma2) {
    GaussParams g;
    g.median = median;
    g.sigma2 = sigma2;
    return g;
}

// One timing distribution serves all four kinds of stroke and one aim spread all three kinds of
// shot, so two players differ only in the four numbers passed here.
PlayerDeffinition::PlayerDef Definition(float timingMedian, float timingSpread, float aimSpread,
                                        float speedMult) {
    PlayerDeffinition::PlayerDef d;
    d.timing = d.serveTiming = d.inAirTiming = d.defenseTiming = Gauss(timingMedian, timingSpread);
    d.horizontalPosition = d.horizontalPositionLong = d.horizontalPositionSmash = Gauss(0.5f, aimSpread);
    d.longPositionReference = d.smashPositionReference =
        PlayerDeffinition::PositionReference::OpponentPosition;
    d.speedMult = speedMult;
    return d;
}

const PlayerDeffinition::PlayerDef kStrong = Definition(0.0f, 0.02f, 0.6f, 1.0f);
const PlayerDeffinition::PlayerDef kWeak = Definition(0.05f, 0.1f, 1.2f, 0.45f);

struct PointRecord {
    // Stays -1 when the point was cut off by the frame limit or by enough crossings.
    int winner = -1;
    int netCrossings = 0;
};

class Rally : public PlayerTest {
protected:
    AiPlayer* AddAi(int side, const PlayerDeffinition::PlayerDef& def, bool withRig) {
        AiPlayer* p = AddPlayer<AiPlayer>(side, withRig);
        if (!withRig) {
            // The serving hand, where a rig would have it.
            engine::GameObject* hand = engine::GameObject::Create("Bip001 L Finger1");
            hand->transform().SetParent(&p->transform(), false);
            hand->transform().SetLocalPosition({-0.35f, 1.1f, 0.3f});
        }
        // Kept until Start, because Init wants the opponent as well and that player may not exist
        // yet.
        defs[side < 0 ? 0 : 1] = def;
        return p;
    }
    // Call only after AddAi has run for both sides: each player is initialised with a pointer to
    // the other, and both are dereferenced.
    void Start() {
        AiPlayer* a = static_cast<AiPlayer*>(match.players[0]);
        AiPlayer* b = static_cast<AiPlayer*>(match.players[1]);
        a->Init(&match, 0, -1, defs[0], b, 0);
        b->Init(&match, 1, +1, defs[1], a, 0);
        for (AiPlayer* p : {a, b}) {
            const float mult = p == a ? defs[0].speedMult : defs[1].speedMult;
            p->SetRacket(MakeRacket(), false);
            p->SetShoe(MakeShoe(12.0f * mult, 9.0f * mult, 3.0f, 10.0f), false);
        }
    }
    // Serves with `server` and runs until the point is awarded, a minute of play passed or the
    // ball crossed the net enoughCrossings times.
    PointRecord PlayPoint(int server, int enoughCrossings = 1 << 30) {
        // A longer list than this means the point was awarded, whoever won it, so the scores need
        // not be compared.
        const std::size_t before = match.pointWinners.size();
        match.StartServe(match.players[server]);
        PointRecord record;
        int lastSide = Table::SideOf(ball->transform().position());
        bool flying = false;
        engine::HeadlessRunner::RunUntil(
            [&] {
                // Sides are compared only while the ball is in play. The first such sample just
                // records where the ball is, so carrying it to the serving spot counts as no
                // crossing; a serve that goes over and comes back then counts 2.
                if (match.inGame) {
                    const int side = Table::SideOf(ball->transform().position());
                    if (flying && side != lastSide) ++record.netCrossings;
                    lastSide = side;
                    flying = true;
                }
                return match.pointWinners.size() > before || record.netCrossings >= enoughCrossings;
            },
            3600);
        // Read before the resting frames, so a point that was cut off and ends during them is
        // still reported as undecided.
        if (match.pointWinners.size() > before) record.winner = match.pointWinners.back();
        engine::HeadlessRunner::RunFrames(5);  // the ball rests before the next serve
        return record;
    }
    PlayerDeffinition::PlayerDef defs[2];
};

TEST_F(Rally, StrongPlayersKeepTheBallCrossingTheNet) {
    engine::Random::Seed(11);
    AddAi(-1, kStrong, true);
    AddAi(+1, kStrong, true);
    Start();
    int longest = 0, server = 0;
    // Five tries are allowed, and the first rally to reach six crossings ends the loop. PlayPoint
    // stops at six too, so a long rally does not have to be played out.
    for (int point = 0; point < 5 && longest < 6; ++point) {
        const PointRecord r = PlayPoint(server, 6);
        longest = std::max(longest, r.netCrossings);
        // The winner serves next; after an undecided point the same player serves again.
        if (r.winner >= 0) server = r.winner;
    }
    EXPECT_GE(longest, 6);
}

TEST_F(Rally, StrongerPlayerWinsMostPointsOverASeededRun) {
#if defined(__SANITIZE_ADDRESS__)
    const int points = 120;  // the sanitizers cost tenfold; the outcome is as clear
#else
    const int points = 300;
#endif
    engine::Random::Seed(2024);
    AddAi(-1, kWeak, false);
    AddAi(+1, kStrong, false);
    Start();
    int strongWins = 0, decided = 0, server = 0;
    for (int point = 0; point < points; ++point) {
        const PointRecord r = PlayPoint(server);
        // Undecided points count for neither player, but the check on decided below limits them to
        // a tenth of the run.
        if (r.winner < 0) continue;
        ++decided;
        if (r.winner == 1) ++strongWins;
        server = r.winner;
    }
    EXPECT_GE(decided, points * 9 / 10);
    // The share is taken from decided points only: with all 300 decided the strong player needs at
    // least 211 wins, with 108 decided at least 76, as the division rounds down.
    EXPECT_GT(strongWins, decided * 7 / 10) << strongWins << " of " << decided;
}

}  // namespace
}  // namespace player_test
