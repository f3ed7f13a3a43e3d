/*
 * Builds the fixed racket and shoe items, referees a point and sets up the court for each player
 * test. A point runs in a loop: a stroke reaches OnPlayerHitBall, which makes the other side
 * active and hands it the ball, and the ball's next collision reaches OnBallHitSurface, which
 * names a winner for AwardPointTo. The state they share is inGame, shots and activeTag, so
 * StartServe has to come first to reset the count and name the server.
 */
#include "tests/players/PlayerFixture.h"

#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "players/CharacterRig.h"

namespace player_test {

RacketSpeedParams MakeSpeed(std::initializer_list<Band> bands) {
    RacketSpeedParams params;
    for (const Band& b : bands) {
        RacketSpeedParams::RacketParam band;
        band.maxPenalty = b.maxPenalty;
        band.minTiming = b.minTiming;
        band.maxTiming = b.maxTiming;
        band.pressureMult = b.pressureMult;
        band.xMult = b.xMult;
        params.timings.push_back(band);
    }
    return params;
}

RacketItem MakeRacket(float timingMin, float timingMax) {
    RacketItem r;
    const RacketSpeedParams bands = MakeSpeed(
        {{0.2f, 0.5f, 0.6f, 1.0f, 1.0f}, {0.5f, 0.6f, 0.7f, 1.0f, 0.9f}, {1.0f, 0.7f, 0.9f, 1.0f, 0.8f}});
    r.speed = bands;
    r.longSpeed = bands;
    r.smashSpeed = bands;
    r.serveSpeed = bands;
    r.timingRange = MathEx::Range(timingMin, timingMax);
    r.dropZ = MathEx::Range(0.5f, 0.8f);
    r.smashZ = MathEx::Range(0.6f, 0.95f);
    return r;
}

ShoeItem MakeShoe(float speed, float minSpeed, float shotsMin, float shotsMax) {
    ShoeItem s;
    s.shoesSpeed = speed;
    s.shoesMinSpeed = minSpeed;
    s.shotsToMinSpeed = MathEx::Range(shotsMin, shotsMax);
    return s;
}

// With a null player the index is 0, so players[0] is returned. The result is null on a court
// where that side was not added.
PlayerBase* TestMatch::OtherPlayer(const PlayerBase* player) const {
    return players[(player ? player->playerTag + 1 : 0) % 2];
}

int TestMatch::PlayerScore(const PlayerBase* player) const {
    return player ? scores[player->playerTag] : 0;
}

void TestMatch::OnPlayerHitBall(PlayerBase* player, const HitParams& p) {
    if (!inGame && shots > 0) return;  // a late hit after the point was decided
    inGame = true;
    ball->SetIsBallInGame(true);
    hits.push_back(p);
    // The receiver becomes active before it is told of the stroke, while shots goes up only
    // afterwards: a receiver planning its return to a serve still reads numShotsInPoint() as 0.
    activeTag = (player->playerTag + 1) % 2;
    if (PlayerBase* receiver = players[activeTag]) receiver->OnOtherPlayerHitBall(ball);
    ++shots;
}

void TestMatch::StartServe(PlayerBase* server) {
    shots = 0;
    activeTag = server->playerTag;
    server->StartServe(ball);
    if (PlayerBase* receiver = OtherPlayer(server)) receiver->OnOtherPlayerStartServe();
}

// The first touch decides the point. After tag 0 strikes, activeTag is 1: a bounce inside the
// table on tag 1's half wins it for tag 0, while the net, a ball out or tag 0's own half gives it
// to tag 1.
void TestMatch::OnBallHitSurface(Ball* b, const std::string& hitTag) {
    if (!inGame) return;
    PlayerBase* receiver = players[activeTag];
    PlayerBase* hitter = players[(activeTag + 1) % 2];
    const glm::vec3 pos = b->transform().position();
    if (hitTag != "Net" && tableComponent->isOnPlayerSide(receiver, b) && tableComponent->isIn(pos))
        AwardPointTo(hitter);
    else
        AwardPointTo(receiver);
}

void TestMatch::AwardPointTo(PlayerBase* winner) {
    if (!winner) {  // a court with one player: the point just ends
        inGame = false;
        // The -1 still lengthens the list, so a caller watching its size sees that the point
        // ended.
        pointWinners.push_back(-1);
        return;
    }
    ++scores[winner->playerTag];
    inGame = false;
    ball->SetIsBallInGame(false);
    pointWinners.push_back(winner->playerTag);
    for (PlayerBase* p : players)
        if (p) p->OnPointWon(winner);
}

void PlayerTest::SetUp() {
    TestWorld::SetUp();
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    table = engine::GameObject::Create("Table")->AddComponent<Table>();
    engine::GameObject* b = engine::GameObject::Create("Ball");
    ball = b->AddComponent<Ball>();
    ball->table = table;
    match.tableComponent = table;
    match.ball = ball;
    ball->onCollision.Add(
        &match, [this](Ball* hit, const std::string& tag, bool) { match.OnBallHitSurface(hit, tag); });
}

void PlayerTest::TearDown() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    TestWorld::TearDown();
}

void PlayerTest::AttachRig(engine::GameObject& o) {
    CharacterRig::Attach(o);
}

void PlayerTest::Launch(const glm::vec3& from, const glm::vec3& to, float time) {
    // The ball is placed first because Shoot is given only the target and the time.
    ball->transform().SetPosition(from);
    ball->Shoot(to, time, 0.0f, 0.0f);
}

void PlayerTest::Frames(int n) {
    engine::HeadlessRunner::RunFrames(n);
}

}  // namespace player_test
