/*
 * Builds two computer players and drives a match between them from the first serve to the deciding
 * point. Awake creates and links the players, Start sets the time scale and opens the game, and
 * from then on each AwardPointTo scores a point and schedules the next StartServe. That loop ends
 * when the score keeper reports a won match. A replay, if there is one, sits between the award and
 * the serve and starts the serve through a callback.
 */
#include "match/AiMatchController.h"

#include "core/BehaviourExtensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/InstantReplay.h"
#include "physics/Ball.h"
#include "players/AiPlayer.h"
#include "players/data/PlayerDeffinition.h"

void AiMatchController::Awake() {
    MatchController::Awake();
    players.clear();
    AiPlayer* first = MakePlayer(0, -1);
    AiPlayer* second = MakePlayer(1, +1);
    if (!first || !second) {
        engine::Log::Error("AiMatchController: the character template made no player");
        players.clear();
        return;
    }
    // Filled only once both players exist, so StartGame can take a size of two as the sign that
    // Awake succeeded.
    players = {first, second};
    if (offerReplays) {
        replay = engine::GameObject::Create("InstantReplay")->AddComponent<InstantReplay>();
        replay->match = this;
    }
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    const MatchParameters& parameters = InitParameters();
    // Init comes after both players are made because each one is handed the other.
    first->Init(this, 0, -1, defs.definitionForIndex(definitionIndex[0]), second, parameters.player1Flag);
    second->Init(this, 1, +1, defs.definitionForIndex(definitionIndex[1]), first, parameters.player2Flag);
}

AiPlayer* AiMatchController::MakePlayer(int tag, int) {
    if (!characterTemplate) return nullptr;
    engine::GameObject* o = characterTemplate(tag == 0 ? "Player1" : "Player2");
    return o ? o->AddComponent<AiPlayer>() : nullptr;
}

void AiMatchController::Start() {
    engine::Time::SetTimeScale(timeScale);
    StartGame();
}

void AiMatchController::StartGame() {
    if (players.size() != 2 || !ball) return;
    // Both players hear of the game's start before either gets the point reset; a null winner
    // means nobody has won a point yet.
    for (PlayerBase* p : players) p->OnGameStart();
    for (PlayerBase* p : players) p->OnPointWon(nullptr);
    activePlayerTag = 0;
    StartServe(players[0]);
}

void AiMatchController::StartServe(PlayerBase* player) {
    if (replay && player) replay->BeginPoint();
    MatchController::StartServe(player, true);
}

void AiMatchController::AwardPointTo(PlayerBase* winner, FaultReason fault) {
    // Once the match is done further awards are dropped, so the last entry in points stays the
    // deciding point.
    if (!winner || isGameDone) return;
    SetBallInGame(false);
    ParkBallAtEndOfFrame();
    if (replay) replay->EndPoint(numShotsInPoint_);
    for (PlayerBase* p : players) p->OnPointWon(winner);

    PointRecord r;
    r.server = servingPlayer ? servingPlayer->playerTag : 0;
    r.winner = winner->playerTag;
    r.reason = fault;
    r.strokes = numShotsInPoint_;
    score.AwardPointTo(winner->playerTag);
    // The game is credited before scores and games are copied, so the record of a game-winning
    // point already counts that game.
    if (score.isGameWon()) score.AwardGameTo(score.LeaderTag());
    r.scores = score.scores;
    r.games = score.games;
    r.gameTime = engine::Time::time();
    points.push_back(r);

    if (score.isMatchWon()) {
        isGameDone = true;
        if (onMatchDone) onMatchDone();
        return;
    }
    const bool worthIt = replayPolicy_.PointDecided(numShotsInPoint_);
    // The number is copied into the delayed call. If point 4 is credited while point 3's pause is
    // still running, the counter reads 4 against the captured 3 and the older call does nothing.
    const int credited = ++pointsCredited_;
    // A serve still pending must belong to the point just credited, never to a later one.
    BehaviourExtensions::WaitAndExecute(this, pauseBetweenPoints, [this, winner, credited, worthIt] {
        if (isGameDone || credited != pointsCredited_) return;
        const bool replayIt = replay && showReplays && replay->hasReplay() && worthIt;
        // When Play accepts, it takes over the serve through its callback and this call must
        // return; when it refuses, the serve starts directly below. Doing both would serve twice.
        if (replayIt && replay->Play([this, winner] { StartServe(winner); })) {
            replayPolicy_.Replayed();
            return;
        }
        StartServe(winner);
    });
}
