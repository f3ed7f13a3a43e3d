#pragma once
// The player driven by a person's finger: one swipe per stroke decides when the swing is made
// (graded against the ideal moment) and where the ball goes. It follows only fingers that start
// inside its own camera's viewport, so two of them can share a split screen.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Text.h"
#include "physics/PingPongInterpolator.h"
#include "players/GestureTracker.h"
#include "players/HumanGuidance.h"
#include "players/PadFinger.h"
#include "players/PlayerBase.h"

namespace engine {
class Camera;
}
class HumanDisplay;
class PlayerCamera;

class HumanPlayer : public PlayerBase {
public:
    static constexpr float kMinServeReadyDelay = 0.5f;
    static constexpr float kServeSwipeTime = 0.1f;

    // The match puts the profile's racket and shoe on the player; the serve bar's speed follows
    // the racket worn when the serve starts. `display` (null: nothing shown) must outlive the
    // player's match; the match's scene owns both.
    void Init(PlayerMatchLink* match, int tag, int side, PlayerCamera* camera,
              HumanDisplay* display = nullptr);
    using PlayerBase::Init;

    void OnGameStart() override;
    void OnOtherPlayerHitBall(Ball* ball) override;
    void OnPointWon(PlayerBase* winner) override;
    void StartServe(Ball* ball) override;
    void OnOtherPlayerStartServe() override;
    void OnCanHitServeBall() override;
    bool CanCompleteSwing() override;
    void OnCanHitBall() override;
    void Update() override;

    // --- finger capture ---
    bool GetIsButtonDown();
    bool GetIsButtonUp();
    glm::vec3 FingerPosition() const;
    void TryToTrackTouch(float time);

    float GetTiming() const;
    // The landing point the swipe asks for (sets isDefenseShot); the stroke may still shorten it
    // or pull it onto the table.
    glm::vec3 AimFromGestureTracker(float normalizedPenalty);
    HitParams HitParamsFromGestureTracker(float normalizedPenalty, bool isServe);
    void ShowTiming(Ball* ball, bool isServe, float normalizedPenalty, float timing,
                    const glm::vec3& screenPos, const glm::vec3& landingPoint, float spinX);
    void MoveCameraTo(const glm::vec3& aim, bool instant);
    // The serve bar's value, -1..1; once the finger went down, the value it was graded at.
    float serveTimingValue() const;
    // The largest |value| of the serve bar that grades best (x) and good (y) with the racket worn.
    glm::vec2 ServeBarZones() const;

    // A controller or the keyboard in place of a finger: the first controller and the keys unless
    // the match gives them to someone else (a desktop split screen); touches and the mouse in the
    // player's half still count as well. Null: touch and mouse only (a tablet's split screen).
    std::unique_ptr<PadFinger> padFinger = std::make_unique<PadFinger>();
    static constexpr int kPadFingerId = -2;

    GestureTracker gestureTracker;
    bool trackingTouch = false;
    int trackingFingerId = -1;
    float touchTime = 0.0f;
    float fwdTime = 0.0f;
    float swipeDuration = 0.1f;
    bool readyToTakeServe = false;
    PlayerCamera* myCamera = nullptr;
    float cameraSpeed = 2.5f;
    PingPongInterpolator timingPingPong;
    float serveDifficultySpeed = 2.0f;
    float xSkew = 0.7f;
    bool disableSwipe = false;
    // Shows the ring that closes on the coming ball at the moment to swipe (set by the match).
    bool showSwipeCue = false;
    // --- the lesson's guidance (HumanGuidance) ---
    HumanGuidance guidance{*this};
    void ReturnShotTutorial() { guidance.ReturnShot(); }
    void ServeTutorial() { guidance.Serve(); }
    void ChoseHandPosition() { guidance.ChoseHandPosition(); }
    void StopTutorialGuidance() { guidance.Stop(); }

    // What the person's play shows on; null when nothing is shown.
    HumanDisplay* humanDisplay() const { return humanDisplay_; }

    // The multi-finger warning as shown; empty while hidden.
    engine::Text alertText;
    // Quality index of the last timing feedback (0 best); -1 before any.
    int lastQuality = -1;
    // The raw aim of the last stroke, before the stroke rules reshaped it.
    glm::vec3 lastAim{0.0f};

private:
    const engine::Camera* view() const;
    void UpdateServe();
    void UpdateSwipeCue();
    void UpdateMultiFingerWarning();
    void CameraAfterOwnHit(const glm::vec3& landing);
    bool inViewport(const glm::vec2& screen) const;
    bool startsSwipe(const glm::vec2& screen) const;
    void PollPad();
    HumanDisplay* humanDisplay_ = nullptr;
    int serveCount_ = 0;        // a ready-delay of an earlier serve must not arm a later one
    float serveShown_ = 0.0f;   // the serve bar as drawn in the last frame
    float serveGraded_ = 0.0f;  // ... and as it stood when the finger went down
};
