#pragma once
// The base of every player in a match (computer, touch, remote, tutorial partner): it follows the
// plan of a return (made by its ShotPlanner) up to the stroke, plays the stroke its racket makes
// (its StrokeModel), runs, turns and jumps, drives the animator, serves and ends a point.
// Subclasses decide only when a stroke is played and with which timing error and aim.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "physics/MathEx.h"
#include "players/HitParams.h"
#include "players/PlayerDisplay.h"
#include "players/PlayerMatchLink.h"
#include "players/ShotParameters.h"
#include "players/StrokeModel.h"
#include "players/SwingDescription.h"
#include "players/data/RacketSpeedParams.h"
#include "shop/catalogue/RacketItem.h"
#include "shop/catalogue/ShoeItem.h"

namespace engine {
class Animator;
}
class Ball;
class Table;
class TransformInterpolator;
class FlightInterpolator;
class HangFlightInterpolator;

class PlayerBase : public engine::Component {
public:
    using SwingType = ::SwingType;
    using ShotType = ::ShotType;
    using MoveType = ::MoveType;
    using SwingDescription = ::SwingDescription;
    using ShotParameters = ::ShotParameters;
    using ServeFlight = ::ServeFlight;

    static constexpr int waitingForServeMoveTag = 1;
    static constexpr int startServeServeMoveTag = 2;
    // Longitudinal run shorter than this is a sideways hop rather than a run.
    static constexpr float kStrafeMaxDeltaZ = 2.7474773f;

    PlayerBase();
    ~PlayerBase() override;

    // --- life cycle, called by the match controller ---
    virtual void Init(PlayerMatchLink* match, int tag, int side);
    virtual glm::vec3 IdleReceiveServePosition() const;
    virtual glm::vec3 IdleServePosition() const;
    virtual void OnGameStart() {}
    virtual void OnOtherPlayerHitBall(Ball* ball);
    virtual void OnPointWon(PlayerBase* winner);
    virtual void StartServe(Ball* ball);
    virtual void OnOtherPlayerStartServe();
    virtual void OnCanHitServeBall() {}
    virtual bool CanCompleteSwing() { return true; }
    virtual bool HorizontalDistanceOk() { return true; }
    void Awake() override;
    void Update() override;
    virtual void OnCanHitBall() {}
    virtual bool WantsToMoveToNet() { return false; }

    // --- shot model ---
    // The plan of the return of the incoming ball (ShotPlanner).
    std::unique_ptr<ShotParameters> FindShotParameters() const;
    const SwingDescription& swingDesc(SwingType type) const;
    // The racket's rules (StrokeModel) at this moment of the player's.
    float NormalizedPenalty(float shotTimingDelay, bool isInAir) const;
    ShotType GetShotType(bool isServe, float normalizedPenalty) const;
    const RacketSpeedParams& racketSpeedForShotType(ShotType shotType, bool isServe) const;
    HitParams CreateHitParams(const glm::vec3& landingPos, float normalizedPenalty, bool isDefenseShot,
                              bool isServe) const;
    MathEx::Range GetZRange(float normalizedPenalty) const;
    void HitBall(HitParams p);
    void HitServe(HitParams p);
    float PaddleDistanceFromBall() const;
    float HorizontalPaddleDistanceFromBall() const;
    bool isInAir() const;
    // The jump that is running, whichever interpolator carries it: elapsed and total time.
    bool inJump() const;
    float jumpElapsed() const;
    float jumpTotal() const;

    // --- movement and serve ---
    float speed() const;
    float MoveTo(const glm::vec3& pos, int tag);
    float MoveTo(const glm::vec3& pos, int tag, float chosenSpeed);
    glm::vec3 IdlePosition() const;
    glm::vec3 returnPoint() const;
    int ServeSide(const PlayerBase* servingPlayer) const;
    int courtSide() const { return ServeSide(this); }
    void TakeBall(Ball* ball);
    void ThrowServeBallInAir();
    void GoToTheGround();
    void ReleaseBall() {}
    bool isInServe() const { return serveFlight && !serveFlight->serveFinished; }

    // --- equipment ---
    void SetRacket(int index, bool isMultiplayer);
    void SetRacket(const RacketItem& item, bool isMultiplayer);
    void SetShoe(int index, bool isMultiplayer);
    void SetShoe(const ShoeItem& shoe, bool isMultiplayer);

    // Plays a clip once on the player's audio source; nothing without a source or a clip.
    void PlaySound(const std::string& clip, float volume);

    // --- identity and references (set by Init) ---
    PlayerMatchLink* match = nullptr;
    // The match display the player's strokes show on; null when nothing is shown. Given by the
    // match that makes the player; the match's scene owns it for as long as the match lasts.
    PlayerDisplay* display = nullptr;
    Table* table = nullptr;
    Ball* ball = nullptr;  // only while this player has to play it
    int playerTag = 0;
    int tableSide = 1;
    engine::Transform* myTransform = nullptr;
    engine::Animator* myAnimator = nullptr;
    // Where the racket reaches for the ball on top of the swing's clip, and how strongly: the
    // planned contact point as the contact nears, the ball where it was struck just after.
    bool RacketReach(glm::vec3& target, float& weight) const;
    static constexpr float kReachWindow = 0.16f;   // game seconds before the contact the reach begins
    static constexpr float kReachRelease = 0.12f;  // and after it, ends
    // The player's audio source: plays a named clip at a volume. Empty when the player has none.
    std::function<void(const std::string& clip, float volume)> audio;
    engine::Transform* paddleCenter = nullptr;
    engine::Transform* leftHand = nullptr;

    // --- shot-model state ---
    SwingTable swings;
    std::unique_ptr<ShotParameters> shotParams;
    // The equipped racket's bands, penalty range and shot rules.
    StrokeModel stroke;
    bool isDefenseShot = false;
    int shotsInPoint = 0;
    int goodShots = 0;
    float pressure = 0.0f;
    float minMoveDistance = 0.05f;
    float maxSpin = 45.0f;
    float minSpin = 10.0f;

    // --- movement state ---
    float maxSpeed = 15.0f;
    float minSpeed = 10.0f;
    MathEx::Range shotsToMinSpeed{0.0f, 0.0f};
    std::unique_ptr<TransformInterpolator> moveInterpolator;
    std::unique_ptr<FlightInterpolator> jumpHeightInterpolator;
    std::unique_ptr<HangFlightInterpolator> flightInterpolator;
    bool useRealJump = true;
    MoveType moveType = MoveType::Run;
    std::unique_ptr<ServeFlight> serveFlight;
    ShoeItem shoeItem;

protected:
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    // The parameters the player sets every frame, by id.
    struct FrameParameters {
        int hop, speed, swingFinish;
    };
    static const FrameParameters& frameParameters();

private:
    StrokeModel::Moment strokeMoment() const;
    void UpdateStrokeTimeline(float dt);
    void UpdateRunAnimation(float dt);
    void OnMoveInterpolatorStopMoving(int tag);
    void OnHitTheGround();
    void ClearDirectionBools();
    void FaceDirection(const glm::vec3& dir, float factor);
    void StopRunning();

    glm::vec3 struckAt_{0.0f};  // where the last stroke left the ball
    float struckTime_ = -1.0f;  // game time of that stroke; negative before any
    // The last turn FaceDirection worked out: a player standing facing the net asks the same
    // every frame, and the same inputs give the same turn bit for bit.
    struct Turn {
        glm::vec3 dir{0.0f};
        float factor = -1.0f;
        glm::quat from{1.0f, 0.0f, 0.0f, 0.0f}, to{1.0f, 0.0f, 0.0f, 0.0f};
        bool valid = false;
    } lastTurn_;
};
