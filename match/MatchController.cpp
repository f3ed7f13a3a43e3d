/*
 * Holds the part of a match the modes share: its parameters, the ball, whose turn it is and who
 * gets the point. The parameters wait in one static slot, so they survive the scene change between
 * Load and Awake. StartServe makes the server the active player, each accepted hit passes that
 * role to the other player, and OnBallHitSurface reads it to tell receiver from hitter. Callbacks
 * that may outlive the controller check a weak token, which OnDestroy lets expire.
 */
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
// Speed handed to the camera for its move from the opening show to its idle place.
constexpr float kBackFromShowSpeed = 2.0f;
constexpr float kCameraRotationSpeedInMatch = 50.0f;

// Created on first use, and empty until parameters are set or first asked for.
std::shared_ptr<MatchParameters>& Slot() {
    static std::shared_ptr<MatchParameters> current;
    return current;
}
}  // namespace

// Fills an empty slot with defaults, so there is always something to refer to. The reference is to
// the object in the slot: do not hold it across SetInitParameters, which may release that object.
MatchParameters& MatchController::InitParameters() {
    if (!Slot()) Slot() = std::make_shared<MatchParameters>();
    return *Slot();
}

void MatchController::SetInitParameters(std::shared_ptr<MatchParameters> parameters) {
    Slot() = std::move(parameters);
}

// Unlike InitParameters this creates nothing and may return null. A caller can keep the result,
// run a match with other parameters and hand it back to SetInitParameters.
std::shared_ptr<MatchParameters> MatchController::StoredParameters() {
    return Slot();
}

bool MatchController::AutomaticReplayOn() {
    // Without a stored choice the default of 1 applies, so automatic replays are on.
    return engine::Preferences::GetInt(kAutomaticReplayPreference, 1) != 0;
}

void MatchController::SetAutomaticReplay(bool on) {
    engine::Preferences::SetInt(kAutomaticReplayPreference, on ? 1 : 0);
    engine::Preferences::Save();
}

void MatchController::Load(std::shared_ptr<MatchParameters> parameters) {
    // The slot has to be filled before the scene loads, because Awake copies the match format from
    // it.
    SetInitParameters(std::move(parameters));
    engine::Scenes::LoadScene(kSceneName);
}

void MatchController::Awake() {
    ballInGame_ = false;
    const MatchParameters& parameters = InitParameters();
    score_.numPointsInGame = parameters.numPointsInGame;
    score_.numGamesInSet = parameters.numGamesInSet;
    cameras_.clear();
    if (setup.camera) cameras_.push_back(setup.camera);

    if (setup.ballTemplate) {
        if (engine::GameObject* o = setup.ballTemplate()) ball_ = o->GetComponent<Ball>();
    }
    if (!ball_) {
        engine::Log::Error("MatchController: the ball template made no ball");
        // Without a ball the table, the collision listener and the trail stay unconnected, which
        // is why later methods test the ball for null.
        return;
    }
    ball_->table = setup.table;
    const std::weak_ptr<bool> token = alive_;
    // The token is tested first, so a destroyed controller's field is never read. The ball and the
    // trail share this one test.
    auto inPlay = [this, token] { return !token.expired() && ballInGame_; };
    ball_->match = inPlay;
    // Registered through a virtual call so a mode's override receives the reports. The ball may
    // outlive the controller (or die first when the scene goes), so the listener checks a token
    // instead of the controller reaching into a ball that may be gone.
    ball_->onCollision.Add(this, [this, token](Ball* b, const std::string& tag, bool changeFlight) {
        if (!token.expired()) OnBallHitSurface(b, tag, changeFlight);
    });
    if (setup.trail) {
        setup.trail->match = inPlay;
        setup.trail->TrackedTransform = &ball_->transform();
    }
}

void MatchController::OnDestroy() {
    // Makes the tokens held by the ball, the trail and waiting headlines expire, so their
    // callbacks do nothing from now on.
    alive_.reset();
}

void MatchController::Update() {
    // The share of the remaining gap closed this frame. Speed 2 with a 0.1 s frame gives 0.2, so a
    // volume going from 0 to 1 reaches 0.2 and then 0.36. The clamp stops a long frame from
    // overshooting the target.
    const float factor = std::clamp(volumeSpeed_ * engine::Time::deltaTime(), 0.0f, 1.0f);
    crowdVolume_ += (desiredCrowdVolume_ - crowdVolume_) * factor;
    if (setup.crowd) setup.crowd(crowdVolume_);
}

// The continuation runs through the display if there is one, otherwise after the given seconds, so
// a match without a display still moves on. It is dropped if the controller has gone by then, and
// it may be empty.
void MatchController::ShowHeadline(const engine::Text& text, float secondsWithoutDisplay,
                                   std::function<void()> then) {
    const std::weak_ptr<bool> token = aliveToken();
    auto guarded = [token, then = std::move(then)] {
        if (!token.expired() && then) then();
    };
    if (setup.ui)
        setup.ui->showText(text, std::move(guarded));
    else
        BehaviourExtensions::WaitAndExecute(this, secondsWithoutDisplay, std::move(guarded));
}

void MatchController::LateUpdate() {
    if (!parkPending_) return;
    // Cleared first, so one request parks the ball once.
    parkPending_ = false;
    if (ball_) ball_->MakeKinematic(true);
}

// The controller and the ball each keep this flag; change it through here so the two agree.
void MatchController::SetBallInGame(bool inGame) {
    ballInGame_ = inGame;
    if (ball_) ball_->SetIsBallInGame(inGame);
}

PlayerBase* MatchController::activePlayer() const {
    if (players_.empty()) return nullptr;
    const int n = static_cast<int>(players_.size());
    // Wraps any tag into the list, negative ones too, since % keeps the sign in C++. With two
    // players, tag -1 gives (-1 + 2) % 2 = 1 and tag 3 gives 1.
    return players_[static_cast<std::size_t>(((activePlayerTag_ % n) + n) % n)];
}

PlayerBase* MatchController::OtherPlayer(const PlayerBase* player) const {
    if (players_.empty() || !player) return nullptr;
    const int n = static_cast<int>(players_.size());
    // The tag serves as an index into the player list, so the two must match. With two players 0
    // leads to 1 and 1 to 0; a lone player with tag 0 gets itself back.
    return players_[static_cast<std::size_t>((player->playerTag + 1) % n)];
}

PlayerBase* MatchController::PlayerForIndex(int i) const {
    return i >= 0 && i < static_cast<int>(players_.size()) ? players_[static_cast<std::size_t>(i)] : nullptr;
}

int MatchController::PlayerScore(const PlayerBase* player) const {
    return player ? score_.ScoreForPlayer(player->playerTag) : 0;
}

// Assumes two sides tagged 0 and 1. At 11 to 8 the result is 3 for tag 0 and -3 for tag 1.
int MatchController::ScoreDifference(int tag) const {
    return score_.ScoreForPlayer(tag) - score_.ScoreForPlayer((tag + 1) % 2);
}

// Sets only the target and the speed; Update makes the change over the following frames.
void MatchController::ChangeCrowdIntensity(float volume, float changeSpeed) {
    desiredCrowdVolume_ = volume;
    volumeSpeed_ = changeSpeed;
}

void MatchController::PlaySound(const std::string& clip, float volume) {
    if (setup.ambience && !clip.empty()) setup.ambience(clip, volume);
}

void MatchController::OnTutorialComplete() {
    setup.isInTutorial = false;
    PlayerSettings::instance().MarkTutorialShown();
}

void MatchController::OnRepeatServe(PlayerBase* player) {
    if (player) player->StartServe(ball_);
}

// Takes the ball out of play and no more; the new serve itself is started by OnRepeatServe.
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
        // The other player becomes the receiver before being told of the hit, so code reached from
        // that call already sees the new turn.
        activePlayerTag_ = other->playerTag;
        other->OnOtherPlayerHitBall(ball_);
    }
    // Counted last: after a serve this is 1, and from then on a hit needs the ball in play to be
    // accepted.
    ++numShotsInPoint_;
}

void MatchController::ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex, bool inTable,
                                 float spinX) {
    if (setup.ui) setup.ui->ShowTiming(value, screenPos, qualityIndex, inTable, spinX);
}

bool MatchController::isSplitScreen() const {
    return InitParameters().gameMode == GameMode::SplitScreen;
}

void MatchController::ShowNotificationOnWorld(const glm::vec3& pos, const engine::Text& text) {
    if (setup.ui) setup.ui->ShowNotificationOnWorld(pos, text);
}

void MatchController::HideTutorialNotification() {
    if (setup.ui) setup.ui->HideNotification();
}

HumanDisplay* MatchController::playerDisplay() const {
    return setup.ui;
}

void MatchController::EndOpeningShow() {
    if (!setup.camera) return;
    setup.camera->rotate = false;
    setup.camera->MoveTo(setup.camera->idlePosition, glm::vec3(0.0f), kBackFromShowSpeed);
    setup.camera->rotationSpeed = kCameraRotationSpeedInMatch;
}

// Judges a contact by the turn: the active player is the receiver, the other one the hitter. If
// player 0 hit last, a bounce on player 1's side gives player 0 the point, while the net or any
// other surface gives it to player 1.
void MatchController::OnBallHitSurface(Ball* hit, const std::string& hitTag, bool) {
    if (!ballInGame_ || !hit) return;
    PlayerBase* receiver = activePlayer();
    PlayerBase* hitter = OtherPlayer(receiver);
    if (!receiver || !hitter) return;
    if (hitTag == "Net") {
        AwardPointTo(receiver, FaultReason::Out);
        return;
    }
    const Table* t = setup.table;
    // Both tests must hold, the receiver's side and within the table. Without a table every
    // contact other than the net counts as out.
    const bool in = t && t->isOnPlayerSide(receiver, hit) && t->isIn(hit->transform().position());
    if (in)
        AwardPointTo(hitter, FaultReason::PointWon);
    else
        AwardPointTo(receiver, FaultReason::Out);
}

void MatchController::StartServe(PlayerBase* player, bool) {
    if (!player) return;
    // The zero lets OnPlayerHitBall accept the serve while the ball is not yet in play; that hit,
    // not this method, puts it in play.
    numShotsInPoint_ = 0;
    servingPlayer_ = player;
    // The server is active until the ball is struck. The turn is set before either player is told,
    // so both calls see the new point's state.
    activePlayerTag_ = player->playerTag;
    player->StartServe(ball_);
    if (PlayerBase* other = OtherPlayer(player)) other->OnOtherPlayerStartServe();
}
