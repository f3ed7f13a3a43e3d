// Cost of one frame of a rally between two computer players (planning, running, strokes, the
// ball's flight), headless, and of planning one return on its own.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "physics/Ball.h"
#include "physics/Table.h"
#include "players/AiPlayer.h"

namespace {

// The referee of a rally, as little of it as a rally needs.
class BenchMatch : public PlayerMatchLink {
public:
    Table* court = nullptr;
    Ball* ball = nullptr;
    PlayerBase* players[2] = {nullptr, nullptr};
    int scores[2] = {0, 0};
    // shots counts the strokes since the last Serve; active is the tag of the player due to hit
    // next.
    int shots = 0, active = 0;
    bool inGame = false, pointOver = false;

    Table* table() const override { return court; }
    PlayerBase* OtherPlayer(const PlayerBase* p) const override { return players[(p->playerTag + 1) % 2]; }
    int numShotsInPoint() const override { return shots; }
    bool ballInGame() const override { return inGame; }
    int PlayerScore(const PlayerBase* p) const override { return scores[p->playerTag]; }
    int ScoreDifference(int tag) const override { return scores[tag] - scores[(tag + 1) % 2]; }
    void OnPlayerHitBall(PlayerBase* p, const HitParams&) override {
        // A stroke after the point is decided is dropped. The serve passes although inGame is
        // still false, because Serve has set shots back to 0.
        if (!inGame && shots > 0) return;
        inGame = true;
        ball->SetIsBallInGame(true);
        active = (p->playerTag + 1) % 2;
        // The receiver is told before shots goes up, so during this call numShotsInPoint leaves
        // out the current stroke: it is 0 on a serve.
        players[active]->OnOtherPlayerHitBall(ball);
        ++shots;
    }
    void Serve(int tag) {
        shots = 0;
        active = tag;
        pointOver = false;
        players[tag]->StartServe(ball);
        players[(tag + 1) % 2]->OnOtherPlayerStartServe();
    }
    // The first contact after a stroke decides the point. Landing inside the court on the
    // receiver's side scores for the hitter, anything else for the receiver: if player 0 hits the
    // net, active is 1 and player 1 scores. Clearing inGame makes later bounces of the same ball
    // count for nothing.
    void OnSurface(const std::string& tag) {
        if (!inGame) return;
        PlayerBase* receiver = players[active];
        PlayerBase* hitter = players[(active + 1) % 2];
        const bool in = tag != "Net" && court->isOnPlayerSide(receiver, ball) &&
                        court->isIn(ball->transform().position());
        PlayerBase* winner = in ? hitter : receiver;
        ++scores[winner->playerTag];
        inGame = false;
        ball->SetIsBallInGame(false);
        for (PlayerBase* p : players) p->OnPointWon(winner);
        pointOver = true;
    }
};

GaussParams Gauss(float median, float sigma2) {
    GaussParams g;
    g.median = median;
    g.sigma2 = sigma2;
    return g;
}

// The ball's callback captures this object and both players are given the address of match, so a
// Court must not be copied or moved while its world is in use.
struct Court {
    BenchMatch match;
    AiPlayer* ai[2] = {nullptr, nullptr};

    Court() {
        engine::World::Reset();
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        engine::Random::Seed(5);
        match.court = engine::GameObject::Create("Table")->AddComponent<Table>();
        match.ball = engine::GameObject::Create("Ball")->AddComponent<Ball>();
        match.ball->table = match.court;
        match.ball->onCollision.Add([this](Ball*, const std::string& tag, bool) { match.OnSurface(tag); });
        PlayerDeffinition::PlayerDef def;
        def.timing = def.serveTiming = def.inAirTiming = def.defenseTiming = Gauss(0.0f, 0.04f);
        def.horizontalPosition = def.horizontalPositionLong = def.horizontalPositionSmash = Gauss(0.5f, 0.6f);
        for (int tag = 0; tag < 2; ++tag) {
            ai[tag] = engine::GameObject::Create(tag == 0 ? "Player0" : "Player1")->AddComponent<AiPlayer>();
            match.players[tag] = ai[tag];
        }
        // Both players must exist before either Init, since each is given the other.
        ai[0]->Init(&match, 0, -1, def, ai[1], 0);
        ai[1]->Init(&match, 1, +1, def, ai[0], 0);
    }
    ~Court() {
        // The destructor body runs before match is destroyed, so the world's objects go while what
        // they were pointed at still exists.
        engine::World::Reset();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }
};

}  // namespace

static void BM_RallyFrame(benchmark::State& state) {
    Court court;
    court.match.Serve(0);
    int rest = 0;
    for (auto _ : state) {
        engine::World::Current().Tick(1.0 / 60.0);
        // After a point the loop lets 20 checks pass and serves on the 21st, about a third of a
        // second of game time; these frames are measured as well.
        if (court.match.pointOver && ++rest > 20) {
            rest = 0;
            // The leader serves, and player 0 on a tie: at 3 to 5 it is player 1.
            court.match.Serve(court.match.scores[0] >= court.match.scores[1] ? 0 : 1);
        }
    }
}
BENCHMARK(BM_RallyFrame);

// No tick runs in the loop, so the ball stays at the start of its flight and the planning is timed
// without the rest of a frame.
static void BM_PlanReturn(benchmark::State& state) {
    Court court;
    Ball* ball = court.match.ball;
    ball->transform().SetPosition({0.5f, 1.0f, -4.0f});
    ball->Shoot({1.5f, 0.0f, 4.5f}, 1.1f, 0.0f, 0.0f);
    // Set by hand because this shot bypasses OnPlayerHitBall, which would otherwise pass the ball
    // to the receiver.
    court.ai[1]->ball = ball;
    for (auto _ : state) benchmark::DoNotOptimize(court.ai[1]->FindShotParameters());
}
BENCHMARK(BM_PlanReturn);
