#pragma once
// What every match has in common, whatever the mode: the current match parameters, the ball, the
// two players, the score keeper, the cameras and the crowd. It referees the rally (which hits
// count, what a ball touching a surface means) and passes its decisions to virtual operations
// that the mode's controller fills with presentation and mode logic. The scene gives it a
// `MatchSetup`; everything else it holds, others read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "match/GameMode.h"
#include "match/MatchParameters.h"
#include "match/MatchSetup.h"
#include "match/TableTennisScores.h"
#include "players/HumanDisplay.h"
#include "players/PlayerMatchLink.h"

class Ball;
class CameraController;
class InstantReplay;
class MatchUI;
class PlayerBase;
class Table;

class MatchController : public engine::Component, public PlayerMatchLink {
public:
    static inline const std::string kSceneName = "MatchScene";

    // --- the parameters slot, shared across scenes ---
    // The current parameters; defaults are made and stored when none are.
    static MatchParameters& InitParameters();
    static void SetInitParameters(std::shared_ptr<MatchParameters> parameters);
    // The stored parameters as they are, null when none are; lets a tool put them back.
    static std::shared_ptr<MatchParameters> StoredParameters();
    // Stores the parameters and asks for the match scene.
    static void Load(std::shared_ptr<MatchParameters> parameters);

    // Given by the scene while the controller's object is still switched off.
    MatchSetup setup;

    // --- the instant replay ---
    // Set by the windowed program: headless runs record every point and never play one back.
    static inline bool showReplays = false;
    // The player's setting for the replay after a long rally (on unless turned off).
    static inline const std::string kAutomaticReplayPreference = "Settings.AutomaticReplay";
    static bool AutomaticReplayOn();
    static void SetAutomaticReplay(bool on);

    // --- the state of play, to read ---
    const TableTennisScores& score() const { return score_; }
    const std::vector<PlayerBase*>& players() const { return players_; }  // index = tag
    const std::vector<CameraController*>& cameras() const { return cameras_; }
    Ball* ball() const { return ball_; }
    int activePlayerTag() const { return activePlayerTag_; }
    PlayerBase* servingPlayer() const { return servingPlayer_; }
    // The opening show is on: points played then are not counted.
    bool showGame() const { return showGame_; }
    bool isGameDone() const { return isGameDone_; }
    // Made by the controllers that offer replays; null in the others.
    InstantReplay* replay() const { return replay_; }

    // A camera of its own for a half of the screen, after the scene's.
    void AddCamera(CameraController* camera) { cameras_.push_back(camera); }
    // Play stands still for the person (a replay, the pause dialog): its swipes wait.
    void SetPaused(bool paused) { isPaused_ = paused; }

    // --- the players' view of the match ---
    Table* table() const override { return setup.table; }
    PlayerBase* OtherPlayer(const PlayerBase* player) const override;
    int numShotsInPoint() const override { return numShotsInPoint_; }
    bool ballInGame() const override { return ballInGame_; }
    int PlayerScore(const PlayerBase* player) const override;
    int ScoreDifference(int tag) const override;
    bool TestHorizontalShots() const override { return setup.testHorizontalShots; }
    std::string racketHit() const override { return setup.racketHitClip; }
    bool isMatchPaused() const override { return isPaused_; }
    bool isSplitScreen() const override;
    float PlayTimeScale() const override { return setup.timeScale; }
    void ShowNotificationOnWorld(const glm::vec3& pos, const engine::Text& text) override;
    void HideTutorialNotification() override;

    // --- virtual operations, in their slot order ---
    virtual void OnRepeatServe(PlayerBase* player);
    void OnThrowServeBallInAir(PlayerBase*) override {}
    void OnCanCompleteSwing(PlayerBase*) override {}
    void OnPlayerHitBall(PlayerBase* player, const HitParams& p) override;
    virtual void RepeatServe(PlayerBase* serving);
    virtual void OnBallHitSurface(Ball* hit, const std::string& hitTag, bool changeFlight);
    void ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex, bool inTable,
                    float spinX) override;
    virtual void ShowDebug(const engine::Text&) {}
    virtual void PlayerWantsToExit() { LoadNextScene(); }
    virtual void LoadNextScene();
    virtual void AwardPointTo(PlayerBase*, FaultReason) {}
    virtual void StartServe(PlayerBase* player) { StartServe(player, true); }
    virtual void StartServe(PlayerBase* player, bool newServe);
    void ShowTutorialNotification(const engine::Text&) override {}

    // --- non-virtual operations ---
    PlayerBase* activePlayer() const;
    PlayerBase* PlayerForIndex(int i) const;
    void ChangeCrowdIntensity(float volume, float changeSpeed);
    void PlaySound(const std::string& clip, float volume);
    void StartShowGame() { showGame_ = true; }
    void OnTutorialComplete();
    // Takes the ball out of play, here and on the ball itself.
    void SetBallInGame(bool inGame);

    // The common set-up; a mode's controller calls it first from its own Awake.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    // A mode's AwardPointTo calls it once the point is decided: the ball is put away at the end
    // of the frame, so the listeners after the referee still see the landing.
    void ParkBallAtEndOfFrame() { parkPending_ = setup.parkBallBetweenPoints; }
    // Expires with the controller: callbacks that may outlive it (text animations, dialogs,
    // delayed actions on other objects) check it first.
    std::weak_ptr<bool> aliveToken() const { return alive_; }
    // A headline on the match display, then `then`; without a display, `then` follows after
    // `secondsWithoutDisplay`. `then` is dropped when the controller is gone by then.
    void ShowHeadline(const engine::Text& text, float secondsWithoutDisplay, std::function<void()> then);
    // What the players made by this match show their strokes on: the display, null without one.
    HumanDisplay* playerDisplay() const;
    // The camera leaves the opening show's circling for its place behind the first player.
    void EndOpeningShow();

    TableTennisScores score_;
    std::vector<PlayerBase*> players_;  // index = tag
    std::vector<CameraController*> cameras_;
    Ball* ball_ = nullptr;
    int activePlayerTag_ = 0;
    PlayerBase* servingPlayer_ = nullptr;
    bool showGame_ = false;
    bool isGameDone_ = false;
    bool isPaused_ = false;
    InstantReplay* replay_ = nullptr;
    int numShotsInPoint_ = 0;

private:
    friend struct MatchTestAccess;
    bool ballInGame_ = false;
    float desiredCrowdVolume_ = 1.0f;
    float volumeSpeed_ = 1.0f;
    float crowdVolume_ = 1.0f;
    bool parkPending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
