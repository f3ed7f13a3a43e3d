#include "match/MatchController.h"

#include <algorithm>

#include "core/BehaviourExtensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "match/CameraController.h"
#include "match/MatchUI.h"
#include "physics/Ball.h"
#include "physics/PositionFollower.h"
#include "physics/Table.h"
#include "players/PlayerBase.h"
#include "progression/profile/PlayerSettings.h"

namespace {
std::shared_ptr<MatchParameters>& Slot() {
    static std::shared_ptr<MatchParameters> current;
    return current;
}
}  // namespace

MatchParameters& MatchController::InitParameters() {
    if (!Slot()) Slot() = std::make_shared<MatchParameters>();
    return *Slot();
}

void MatchController::SetInitParameters(std::shared_ptr<MatchParameters> parameters) {
    Slot() = std::move(parameters);
}

std::shared_ptr<MatchParameters> MatchController::StoredParameters() {
    return Slot();
}

bool MatchController::AutomaticReplayOn() {
    return engine::Preferences::GetInt(kAutomaticReplayPreference, 1) != 0;
}

void MatchController::SetAutomaticReplay(bool on) {
    engine::Preferences::SetInt(kAutomaticReplayPreference, on ? 1 : 0);
    engine::Preferences::Save();
}

void MatchController::Load(std::shared_ptr<MatchParameters> parameters) {
    SetInitParameters(std::move(parameters));
    engine::Scenes::LoadScene(kSceneName);
}

void MatchController::Awake() {
    ballInGame_ = false;
    const MatchParameters& parameters = InitParameters();
    score.numPointsInGame = parameters.numPointsInGame;
    score.numGamesInSet = parameters.numGamesInSet;
    cameras.clear();
    if (cameraController) cameras.push_back(cameraController);

    if (ballTemplate) {
        if (engine::GameObject* o = ballTemplate()) ball = o->GetComponent<Ball>();
    }
    if (!ball) {
        engine::Log::Error("MatchController: the ball template made no ball");
        return;
    }
    ball->table = tableComponent;
    const std::weak_ptr<bool> token = alive_;
    auto inPlay = [this, token] { return !token.expired() && ballInGame_; };
    ball->match = inPlay;
    // Registered through a virtual call so a mode's override receives the reports. The ball may
    // outlive the controller (or die first when the scene goes), so the listener checks a token
    // instead of the controller reaching into a ball that may be gone.
    ball->onCollision.Add(this, [this, token](Ball* b, const std::string& tag, bool changeFlight) {
        if (!token.expired()) OnBallHitSurface(b, tag, changeFlight);
    });
    if (trail) {
        trail->match = inPlay;
        trail->TrackedTransform = &ball->transform();
    }
}

void MatchController::OnDestroy() {
    alive_.reset();
}

void MatchController::Update() {
    const float factor = std::clamp(volumeSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    crowdVolume += (desiredCrowdVolume - crowdVolume) * factor;
    if (crowd) crowd(crowdVolume);
}

void MatchController::ShowHeadline(const engine::Text& text, float secondsWithoutDisplay,
                                   std::function<void()> then) {
    const std::weak_ptr<bool> token = aliveToken();
    auto guarded = [token, then = std::move(then)] {
        if (!token.expired() && then) then();
    };
    if (ui)
        ui->showText(text, std::move(guarded));
    else
        BehaviourExtensions::WaitAndExecute(this, secondsWithoutDisplay, std::move(guarded));
}

void MatchController::LateUpdate() {
    if (!parkPending_) return;
    parkPending_ = false;
    if (ball) ball->MakeKinematic(true);
}

void MatchController::SetBallInGame(bool inGame) {
    ballInGame_ = inGame;
    if (ball) ball->SetIsBallInGame(inGame);
}

PlayerBase* MatchController::activePlayer() const {
    if (players.empty()) return nullptr;
    const int n = static_cast<int>(players.size());
    return players[static_cast<std::size_t>(((activePlayerTag % n) + n) % n)];
}

PlayerBase* MatchController::OtherPlayer(const PlayerBase* player) const {
    if (players.empty() || !player) return nullptr;
    const int n = static_cast<int>(players.size());
    return players[static_cast<std::size_t>((player->playerTag + 1) % n)];
}

PlayerBase* MatchController::PlayerForIndex(int i) const {
    return i >= 0 && i < static_cast<int>(players.size()) ? players[static_cast<std::size_t>(i)] : nullptr;
}

int MatchController::PlayerScore(const PlayerBase* player) const {
    return player ? score.ScoreForPlayer(player->playerTag) : 0;
}

int MatchController::ScoreDifference(int tag) const {
    return score.ScoreForPlayer(tag) - score.ScoreForPlayer((tag + 1) % 2);
}

void MatchController::ChangeCrowdIntensity(float volume, float changeSpeed) {
    desiredCrowdVolume = volume;
    volumeSpeed = changeSpeed;
}

void MatchController::PlaySound(const std::string& clip, float volume) {
    if (ambience && !clip.empty()) ambience(clip, volume);
}

void MatchController::OnTutorialComplete() {
    isInTutorial = false;
    PlayerSettings::instance().MarkTutorialShown();
}

void MatchController::OnRepeatServe(PlayerBase* player) {
    if (player) player->StartServe(ball);
}

void MatchController::RepeatServe(PlayerBase*) {
    SetBallInGame(false);
}

void MatchController::LoadNextScene() {
    // The menus are not built yet in every configuration; an unknown scene is logged by Scenes.
    engine::Scenes::LoadScene("MenuScene");
}

void MatchController::OnPlayerHitBall(PlayerBase* player, const HitParams&) {
    // A late hit after the point was decided; the serve (no shot yet) is always accepted.
    if (!ballInGame_ && numShotsInPoint_ > 0) return;
    SetBallInGame(true);
    PlayerBase* other = OtherPlayer(player);
    if (other) {
        activePlayerTag = other->playerTag;
        other->OnOtherPlayerHitBall(ball);
    }
    ++numShotsInPoint_;
}

void MatchController::ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex, bool inTable,
                                 float spinX) {
    if (ui) ui->ShowTiming(value, screenPos, qualityIndex, inTable, spinX);
}

void MatchController::OnBallHitSurface(Ball* hit, const std::string& hitTag, bool) {
    if (!ballInGame_ || !hit) return;
    PlayerBase* receiver = activePlayer();
    PlayerBase* hitter = OtherPlayer(receiver);
    if (!receiver || !hitter) return;
    if (hitTag == "Net") {
        AwardPointTo(receiver, FaultReason::Out);
        return;
    }
    const Table* t = tableComponent;
    const bool in = t && t->isOnPlayerSide(receiver, hit) && t->isIn(hit->transform().position());
    if (in)
        AwardPointTo(hitter, FaultReason::PointWon);
    else
        AwardPointTo(receiver, FaultReason::Out);
}

void MatchController::StartServe(PlayerBase* player, bool) {
    if (!player) return;
    numShotsInPoint_ = 0;
    servingPlayer = player;
    activePlayerTag = player->playerTag;
    player->StartServe(ball);
    if (PlayerBase* other = OtherPlayer(player)) other->OnOtherPlayerStartServe();
}
