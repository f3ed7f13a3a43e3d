#pragma once
// The match ball. While a shot is in the air it is kinematic and follows its closed-form flight
// exactly as the players planned it; when the flight reaches the table plane or meets the net it
// becomes an ordinary dynamic body with a drag of its own. Every surface contact is reported
// through onCollision (ball, tag, changeFlight): "Table", "Net", a collider's tag, or "" for none.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "physics/FlightSymulationLinearAirDrag.h"

namespace engine {
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine
class Table;

class Ball : public engine::Component {
public:
    static constexpr glm::vec3 kParkingPosition{0.0f, -4.0f, 0.0f};

    // Plays a clip once at a volume and pitch; the audio service wires this to the ball's source.
    using AudioSource = std::function<void(const std::string& clip, float volume, float pitch)>;

    FlightSymulationLinearAirDrag symFlight;
    glm::vec3 hitNetReboundFactor{0.3f, 0.3f, -0.2f};
    float terminalVelocity = 6.8f;
    int velocityPower = 1;
    float minDragVelocity = 1.0f;
    float minTime = 0.2f;
    float penalty = 0.0f;
    float pressure = 0.0f;
    float dragCoefficient = 0.0f;
    engine::Rigidbody* myRigidbody = nullptr;
    AudioSource myAudio;
    std::string hitHard = "hitHard";
    Table* table = nullptr;
    // The match's ball-in-play query; only its presence matters here (it enables the low-ball report).
    std::function<bool()> match;
    // A flying ball turns to face along its flight, which only a viewer sees; a match nobody
    // looks at (the simulator, the balance report) leaves it as it is.
    bool facesFlight = true;

    engine::Event<Ball*, const std::string&, bool> onCollision;

    engine::Transform* myTransform() const { return myTransform_; }
    bool isBallInGame() const { return isBallInGame_; }
    void SetIsBallInGame(bool inGame) { isBallInGame_ = inGame; }
    const glm::vec3& initialVelocity() const { return initialVelocity_; }
    const glm::vec3& initialPosition() const { return initialPosition_; }
    const glm::vec3& landingPositionOnTable() const { return landingPositionOnTable_; }
    const glm::vec3& apex() const { return apex_; }
    float apexTime() const { return apexTime_; }
    const glm::vec3& positionAtNet() const { return positionAtNet_; }
    float timeToReachNet() const { return timeToReachNet_; }
    float flightTime() const { return flightTime_; }

    // Strokes.
    void Shoot(const glm::vec3& targetPosOnTheGround, float timeOfFlight, float penalty, float pressure);
    void Shoot(float heightAboveTheNet, const glm::vec3& targetPosOnTheGround);
    void ShootWithVelocity(const glm::vec3& velocity);
    void ShootLinearDrag(float t2, float h2, float x1, float x2, float g, const glm::vec3& direction);

    // Predictions and solvers (closed forms of the flight model).
    glm::vec3 PositionAfterTime(float time, const glm::vec3& myPos, const glm::vec3& velocity) const;
    glm::vec3 PositionAfterTime(float time) const;
    float minTimeForHeightAndPosition(float heightAboveTheNet, const glm::vec3& targetPosOnTheGround) const;
    float HeightAboweTheNetForTime(float t2, float h1, float h2, float x1, float x2, float g) const;
    float timeOfFlightShootLinearDrag(float h1, float h2, float x1, float x2, float g,
                                      const glm::vec3& direction, float mint2) const;
    float RootFunction(float t2, float x1, float x2, float h1, float h2, float g) const;
    float TimeOfFlightByBisectMethod(float x1, float x2, float h1, float h2, float g, float tolerance,
                                     int maxIterations, float xLower, float xUpper) const;

    // Body modes.
    void MakeKinematic(bool isKinematic);
    engine::Routine DoMakeDynamicAndShootWithVelocity(glm::vec3 velocity);
    float velocityMagnitudePowered(float velocityMagnitude) const;
    void PlayClip(const std::string& clip, float volume, float pitch);

    // End of a flight on a surface; a given transform's tag replaces the tag.
    void OnSurfaceHit(engine::Transform* hit, const engine::Collision* collision, std::string tag);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FindParts();
    void FaceAlong(const glm::vec3& velocity);

    engine::Transform* myTransform_ = nullptr;
    bool isBallInGame_ = false;
    glm::vec3 initialVelocity_{0.0f};
    glm::vec3 initialPosition_{0.0f};
    glm::vec3 landingPositionOnTable_{0.0f};
    glm::vec3 apex_{0.0f};
    float apexTime_ = 0.0f;
    glm::vec3 positionAtNet_{0.0f};
    float timeToReachNet_ = 0.0f;
    float flightTime_ = 0.0f;
    float lastFrameTime_ = 0.0f;
};
