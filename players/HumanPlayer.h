#pragma once
// The player driven by a person's finger: one swipe per stroke decides when the swing is made
// (graded against the ideal moment) and where the ball goes. It follows only fingers that start
// inside its own camera's viewport, so two of them can share a split screen.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Routine.h"
#include "engine/Text.h"
#include "physics/PingPongInterpolator.h"
#include "players/GestureTracker.h"
#include "players/PadFinger.h"
#include "players/PlayerBase.h"

class HumanMatchLink;
class PlayerCamera;

class HumanPlayer : public PlayerBase {
public:
    static constexpr float kMinServeReadyDelay = 0.5f;
    static constexpr float kServeSwipeTime = 0.1f;
    // The lesson's words while it guides a stroke.
    static inline const engine::Text kBallMarkerGuide = engine::tr("这个标记显示了你将击球的位置！");
    static inline const engine::Text kReturnGuide = engine::tr("从标记处挥拍，朝你想要球飞行的方向击打！");
    static inline const engine::Text kServeGuide =
        engine::tr("为了发出最佳的球，尽量在标记位于绿色区域中间时点击！");
    // Sideways bulge of the hand's stroke, as a fraction of the stroke's length.
    static constexpr float kHandBulge = 0.15f;

    // The match puts the profile's racket and shoe on the player; the serve bar's speed follows
    // the racket worn when the serve starts.
    void Init(PlayerMatchLink* match, int tag, int side, PlayerCamera* camera);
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
    // --- the lesson's guidance; a new guidance replaces one still running ---
    // Slows the coming ball down, freezes the game at the moment to swipe and lets the hand show
    // the swipe until the person has made it.
    void ReturnShotTutorial();
    // Holds the serve bar back for a moment with a hint, then lets the person serve.
    void ServeTutorial();
    // The next stroke of the hand: from the contact point to a random spot across the far end.
    void ChoseHandPosition();
    void StopTutorialGuidance();
    // The game stands frozen for the swipe the hand shows.
    bool waitingForGuidedSwipe = false;

    // The multi-finger warning as shown; empty while hidden.
    engine::Text alertText;
    // Quality index of the last timing feedback (0 best); -1 before any.
    int lastQuality = -1;
    // The raw aim of the last stroke, before the stroke rules reshaped it.
    glm::vec3 lastAim{0.0f};

private:
    HumanMatchLink* display() const;
    engine::Routine ReturnShotGuidance();
    engine::Routine ServeGuidance();
    void EndGuidance();
    float PlayTimeScale() const;
    engine::RoutineId guidance_ = 0;
    void UpdateServe();
    void UpdateSwipeCue();
    void UpdateMultiFingerWarning();
    void CameraAfterOwnHit(const glm::vec3& landing);
    bool inViewport(const glm::vec2& screen) const;
    bool startsSwipe(const glm::vec2& screen) const;
    void PollPad();
    int serveCount_ = 0;        // a ready-delay of an earlier serve must not arm a later one
    float serveShown_ = 0.0f;   // the serve bar as drawn in the last frame
    float serveGraded_ = 0.0f;  // ... and as it stood when the finger went down
};
