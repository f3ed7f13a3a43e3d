#pragma once
// A court for player tests: a table, a ball and a small referee standing in for the match
// controller (hit and surface rules, scores, serves), plus racket and shoe items built here so the
// tests do not depend on the shipped catalogue's balance.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/PlayerBase.h"
#include "players/PlayerMatchLink.h"
#include "tests/support/TestWorld.h"

namespace player_test {

// Bands ordered by rising maxPenalty: (maxPenalty, minTiming, maxTiming, pressureMult, xMult).
struct Band {
    float maxPenalty, minTiming, maxTiming, pressureMult, xMult;
};
RacketSpeedParams MakeSpeed(std::initializer_list<Band> bands);
// A racket whose every set has the same three bands (best, good, poor).
RacketItem MakeRacket(float timingMin = 0.01f, float timingMax = 0.1f);
ShoeItem MakeShoe(float speed, float minSpeed, float shotsMin, float shotsMax);

class TestMatch : public PlayerMatchLink {
public:
    Table* tableComponent = nullptr;
    Ball* ball = nullptr;
    PlayerBase* players[2] = {nullptr, nullptr};
    int scores[2] = {0, 0};
    int shots = 0;
    bool inGame = false;
    int activeTag = 0;
    bool testHorizontal = false;
    std::vector<HitParams> hits;
    std::vector<int> pointWinners;  // tags, in order

    Table* table() const override { return tableComponent; }
    PlayerBase* OtherPlayer(const PlayerBase* player) const override;
    int numShotsInPoint() const override { return shots; }
    bool ballInGame() const override { return inGame; }
    int PlayerScore(const PlayerBase* player) const override;
    int ScoreDifference(int tag) const override { return scores[tag] - scores[(tag + 1) % 2]; }
    void OnPlayerHitBall(PlayerBase* player, const HitParams& p) override;
    bool TestHorizontalShots() const override { return testHorizontal; }

    void StartServe(PlayerBase* server);
    void OnBallHitSurface(Ball* b, const std::string& hitTag);
    void AwardPointTo(PlayerBase* winner);
};

class PlayerTest : public testing_support::TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // A player object on side s (tag 0 for side -1); withRig adds the character rig and animator.
    template <class P>
    P* AddPlayer(int side, bool withRig = false) {
        engine::GameObject* o = engine::GameObject::Create(side < 0 ? "Player0" : "Player1");
        if (withRig) AttachRig(*o);
        P* p = o->AddComponent<P>();
        const int tag = side < 0 ? 0 : 1;
        match.players[tag] = p;
        return p;
    }
    void AttachRig(engine::GameObject& o);
    // Launches the ball from `from` so it lands at `to` after `time` seconds.
    void Launch(const glm::vec3& from, const glm::vec3& to, float time);
    void Frames(int n);

    TestMatch match;
    Table* table = nullptr;
    Ball* ball = nullptr;
};

}  // namespace player_test
