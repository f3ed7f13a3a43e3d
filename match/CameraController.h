#pragma once
// The match camera's mover: glides to positions others choose, keeps looking at a point or a
// moving object, and swings to and fro around the court for the opening show. It decides nothing
// about the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "physics/Vector3Range.h"
#include "players/PlayerCamera.h"

namespace engine {
class Camera;
}

class CameraController : public engine::Component, public PlayerCamera {
public:
    glm::vec3 startPos{0.0f}, endPos{0.0f};
    float moveTime = 0.0f, moveTimeMult = 0.0f;
    bool shouldMove = false;
    float speed = 0.0f, rotationSpeed = 0.0f;
    glm::vec3 offsetFromPlayer{0.0f}, offsetFromServe{0.0f};
    glm::vec3 lookAtPoint{0.0f};
    bool lookAtPointSet = false;
    glm::quat defaultRotation = engine::EulerToQuat({20.0f, 0.0f, 0.0f});
    glm::quat startRotation{1, 0, 0, 0};
    float minDistanceBeforeMove = 0.01f;
    engine::Transform* trackedTransform = nullptr;
    glm::vec3 trackedTransformWeights{1.0f};
    Vector3Range tracketTransformRange{glm::vec3(-1e6f), glm::vec3(1e6f)};
    glm::vec3 lookAtOffset{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 rotateAround{0.0f}, rotateLookPoint{0.0f};
    float rotateDistance = 0.0f, startAngle = 0.0f, endAngle = 0.0f, rotateDuration = 1.0f, rotateTime = 0.0f;
    float rotateDirection = 1.0f;
    bool rotate = false;
    float startFov = 60.0f, endFov = 60.0f;
    glm::vec3 idlePosition{0.0f};
    float idleFov = 60.0f;

    // The idle state is taken on the first frame, once the scene has placed the camera.
    void Start() override { SetIdle(); }
    void Update() override;

    void SetIdle();
    void MoveTo(const glm::vec3& destination, const glm::vec3& lookAt, float speed);
    void MoveTo(const glm::vec3& destination, const glm::vec3& lookAt, float speed, float fov);
    void MoveTo(const glm::vec3& destination, float speed);
    void MoveTo(const glm::vec3& destination, float speed, float minDistanceBeforeMove);
    void TrackTransform(engine::Transform* target, const glm::vec3& weights, const Vector3Range& range,
                        const glm::vec3& offset);
    // Angles in radians; duration in seconds per sweep.
    void RotateAround(const glm::vec3& rotatePoint, const glm::vec3& lookPoint, float radius,
                      float startAngle, float endAngle, float duration);
    void RefreshUp();
    bool isLookAtSet() const { return trackedTransform != nullptr || (shouldMove && lookAtPointSet); }

    void Step(float dt);  // one frame's work; Update calls it with the game-time step

    // --- as a human player's camera ---
    glm::vec3 CameraIdlePosition() const override { return idlePosition; }
    glm::vec3 CameraOffsetFromServe() const override { return offsetFromServe; }
    glm::vec3 CameraOffsetFromPlayer() const override { return offsetFromPlayer; }
    void SetCameraRotationSpeed(float value) override { rotationSpeed = value; }
    void MoveCameraTo(const glm::vec3& destination, const glm::vec3& lookAt, float moveSpeed) override {
        MoveTo(destination, lookAt, moveSpeed);
    }
    void TrackCameraTarget(engine::Transform* target, const glm::vec3& weights, const Vector3Range& range,
                           const glm::vec3& offset) override {
        TrackTransform(target, weights, range, offset);
    }
    glm::vec2 ScreenToCameraViewport(const glm::vec2& screen) const override;
    bool ScreenPointOnPlane(const glm::vec2& screen, float height, glm::vec3& hit) const override;
    const engine::Camera* view() const override { return camera(); }

private:
    engine::Camera* camera() const;
    float fieldOfView() const;
    void SetFieldOfView(float fov);
};

// Orbits a target about the world's up axis at a fixed distance, always looking at it.
class CameraRevolve : public engine::Component {
public:
    engine::Transform* target = nullptr;
    float rotationSpeed = 10.0f;  // degrees per second
    float distance = 5.0f;
    void Update() override;
    void Step(float dt);
};
