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
    players_.clear();
    AiPlayer* first = MakePlayer(0, -1);
    AiPlayer* second = MakePlayer(1, +1);
    if (!first || !second) {
        engine::Log::Error("AiMatchController: the character template made no player");
        players_.clear();
        return;
    }
    players_ = {first, second};
    if (offerReplays) {
        replay_ = engine::GameObject::Create("InstantReplay")->AddComponent<InstantReplay>();
        replay_->match = this;
    }
    const PlayerDeffinition& defs = PlayerDeffinition::instance();
    const MatchParameters& parameters = InitParameters();
    first->Init(this, 0, -1, defs.definitionForIndex(definitionIndex[0]), second, parameters.player1Flag);
    second->Init(this, 1, +1, defs.definitionForIndex(definitionIndex[1]), first, parameters.player2Flag);
    for (PlayerBase* p : players_) p->display = playerDisplay();
}

AiPlayer* AiMatchController::MakePlayer(int tag, int) {
    if (!setup.characterTemplate) return nullptr;
    engine::GameObject* o = setup.characterTemplate(tag == 0 ? "Player1" : "Player2");
    return o ? o->AddComponent<AiPlayer>() : nullptr;
}

void AiMatchController::Start() {
    engine::Time::SetTimeScale(setup.timeScale);
    StartGame();
}

void AiMatchController::StartGame() {
    if (players_.size() != 2 || !ball_) return;
    for (PlayerBase* p : players_) p->OnGameStart();
    for (PlayerBase* p : players_) p->OnPointWon(nullptr);
    activePlayerTag_ = 0;
    StartServe(players_[0]);
}

void AiMatchController::StartServe(PlayerBase* player) {
    if (replay_ && player) replay_->BeginPoint();
    MatchController::StartServe(player, true);
}

void AiMatchController::AwardPointTo(PlayerBase* winner, FaultReason fault) {
    if (!winner || isGameDone_) return;
    SetBallInGame(false);
    ParkBallAtEndOfFrame();
    if (replay_) replay_->EndPoint(numShotsInPoint_);
    for (PlayerBase* p : players_) p->OnPointWon(winner);

    PointRecord r;
    r.server = servingPlayer_ ? servingPlayer_->playerTag : 0;
    r.winner = winner->playerTag;
    r.reason = fault;
    r.strokes = numShotsInPoint_;
    score_.AwardPointTo(winner->playerTag);
    if (score_.isGameWon()) score_.AwardGameTo(score_.LeaderTag());
    r.scores = score_.scores;
    r.games = score_.games;
    r.gameTime = engine::Time::time();
    points.push_back(r);

    if (score_.isMatchWon()) {
        isGameDone_ = true;
        if (onMatchDone) onMatchDone();
        return;
    }
    const bool worthIt = replayPolicy_.PointDecided(numShotsInPoint_);
    const int credited = ++pointsCredited_;
    // A serve still pending must belong to the point just credited, never to a later one.
    BehaviourExtensions::WaitAndExecute(this, pauseBetweenPoints, [this, winner, credited, worthIt] {
        if (isGameDone_ || credited != pointsCredited_) return;
        const bool replayIt = replay_ && showReplays && replay_->hasReplay() && worthIt;
        if (replayIt && replay_->Play([this, winner] { StartServe(winner); })) {
            replayPolicy_.Replayed();
            return;
        }
        StartServe(winner);
    });
}
