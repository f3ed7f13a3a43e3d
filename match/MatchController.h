#pragma once
// What every match has in common, whatever the mode: the current match parameters, the ball, the
// two players, the score keeper, the cameras and the crowd. It referees the rally (which hits
// count, what a ball touching a surface means) and passes its decisions to virtual operations
// that the mode's controller fills with presentation and mode logic.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "match/GameMode.h"
#include "match/MatchParameters.h"
#include "match/TableTennisScores.h"
#include "players/HumanMatchLink.h"

namespace engine {
class GameObject;
}
class Ball;
class CameraController;
class InstantReplay;
class MatchUI;
class PlayerBase;
class PositionFollower;
class Table;

class MatchController : public engine::Component, public HumanMatchLink {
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

    // --- settings given by the scene ---
    bool testHorizontalShots = false;
    float normalCrowdLevel = 1.0f;
    float quietCrowdLevel = 0.5f;
    bool isInTutorial = false;
    std::string racketHitClip = "racketHit";
    std::string cheerGood = "cheerGood";
    std::string cheerBad = "cheerBad";
    std::string excitement = "excitement";
    // One-shot sound source: plays a clip at a volume. Empty when the scene has no sound.
    std::function<void(const std::string& clip, float volume)> ambience;
    // The looping crowd source's volume control. Empty when the scene has no sound.
    std::function<void(float volume)> crowd;
    Table* tableComponent = nullptr;
    std::function<engine::GameObject*()> ballTemplate;
    std::function<engine::GameObject*(const std::string& name)> characterTemplate;
    CameraController* cameraController = nullptr;
    PositionFollower* trail = nullptr;
    // The match display; null in headless simulations, which show nothing.
    MatchUI* ui = nullptr;
    float timeScale = 0.8f;
    // For a match nobody looks at (the simulator, the balance report's person): the ball is put
    // away in the frame a point is decided, instead of flying on loose, under the physics engine,
    // until the next serve. Nothing of the match reads a ball out of play, so only what a viewer
    // would see changes.
    bool parkBallBetweenPoints = false;

    // --- the instant replay ---
    // Cleared for matches that must never stop for a replay: online matches (the peer plays on)
    // and the guided tutorial (its controller clears it, or `isInTutorial` is set).
    bool replayAllowed = true;
    // Set by the windowed program: headless runs record every point and never play one back.
    static inline bool showReplays = false;
    // The player's setting for the replay after a long rally (on unless turned off).
    static inline const std::string kAutomaticReplayPreference = "Settings.AutomaticReplay";
    static bool AutomaticReplayOn();
    static void SetAutomaticReplay(bool on);
    InstantReplay* replay = nullptr;  // made by the controllers that offer replays

    // --- run-time state ---
    TableTennisScores score;
    std::vector<PlayerBase*> players;  // index = tag
    std::vector<CameraController*> cameras;
    Ball* ball = nullptr;
    int activePlayerTag = 0;
    PlayerBase* servingPlayer = nullptr;
    bool showGame = false;
    bool isGameDone = false;
    bool isPaused = false;
    float desiredCrowdVolume = 1.0f;
    float volumeSpeed = 1.0f;
    float crowdVolume = 1.0f;

    // --- the players' view of the match ---
    Table* table() const override { return tableComponent; }
    PlayerBase* OtherPlayer(const PlayerBase* player) const override;
    int numShotsInPoint() const override { return numShotsInPoint_; }
    bool ballInGame() const override { return ballInGame_; }
    int PlayerScore(const PlayerBase* player) const override;
    int ScoreDifference(int tag) const override;
    bool TestHorizontalShots() const override { return testHorizontalShots; }
    std::string racketHit() const override { return racketHitClip; }
    void ShowSpark(const glm::vec3& at) override;
    void SetSpinMarker(float spinX) override;
    void ShowSpinTrail(float spinX) override;
    void SetBallTrailColor(const glm::vec4& color) override;

    // --- what a human player needs of the match and its display ---
    bool isMatchPaused() const override { return isPaused; }
    bool isSplitScreen() const override;
    void ShowTiming(HumanPlayer*, float value, const glm::vec3& screenPos, int quality, bool landingIsIn,
                    float spinX) override {
        ShowTiming(value, screenPos, quality, landingIsIn, spinX);
    }
    void ShowAlert(const engine::Text& text) override;
    void HideAlert() override;
    void ShowBallMarker(const glm::vec3& pos, float scale) override;
    void SetBallMarkerScale(float scale) override;
    void HideBallMarker() override;
    void HideAimPointers() override;
    void ShowServeTimingBar(HumanPlayer*, float value, engine::Transform* beside) override;
    void HideServeTimingBar(HumanPlayer*) override;
    void ShowSwipeCue(HumanPlayer*, float secondsLeft, const glm::vec3& ball) override;
    void HideSwipeCue(HumanPlayer*) override;
    float PlayTimeScale() const override { return timeScale; }
    void ShowNotificationOnWorld(const glm::vec3& pos, const engine::Text& text) override;
    void HideTutorialNotification() override;
    void PointHand(const glm::vec3& from, const glm::vec3& to, float ortoRadius) override;
    void SetHandStrokeListener(std::function<void()> listener) override;
    void HideHand() override;

    // --- virtual operations, in their slot order ---
    virtual void OnRepeatServe(PlayerBase* player);
    void OnThrowServeBallInAir(PlayerBase*) override {}
    virtual void OnCanCompleteSwing(PlayerBase*) {}
    using HumanMatchLink::OnCanCompleteSwing;  // the human's overload stays visible beside this one
    void OnPlayerHitBall(PlayerBase* player, const HitParams& p) override;
    virtual void RepeatServe(PlayerBase* serving);
    virtual void OnBallHitSurface(Ball* hit, const std::string& hitTag, bool changeFlight);
    virtual void ShowTiming(float value, const glm::vec3& screenPos, int qualityIndex, bool inTable,
                            float spinX);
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
    void StartShowGame() { showGame = true; }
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
    void ParkBallAtEndOfFrame() { parkPending_ = parkBallBetweenPoints; }
    // Expires with the controller: callbacks that may outlive it (text animations, dialogs,
    // delayed actions on other objects) check it first.
    std::weak_ptr<bool> aliveToken() const { return alive_; }
    // A headline on the match display, then `then`; without a display, `then` follows after
    // `secondsWithoutDisplay`. `then` is dropped when the controller is gone by then.
    void ShowHeadline(const engine::Text& text, float secondsWithoutDisplay, std::function<void()> then);
    int numShotsInPoint_ = 0;

private:
    bool ballInGame_ = false;
    bool parkPending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
