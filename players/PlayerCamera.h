#pragma once
// What a human player needs of its own match camera: glide and track moves, the idle framing it
// offsets from, and the screen-to-court mapping of its viewport. The match camera implements it,
// so the players never depend on the match folder.
#include <glm/glm.hpp>

#include "physics/Vector3Range.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class PlayerCamera {
public:
    virtual ~PlayerCamera() = default;

    virtual glm::vec3 CameraIdlePosition() const = 0;
    virtual glm::vec3 CameraOffsetFromServe() const = 0;
    virtual glm::vec3 CameraOffsetFromPlayer() const = 0;
    virtual void SetCameraRotationSpeed(float speed) = 0;
    virtual void MoveCameraTo(const glm::vec3& destination, const glm::vec3& lookAt, float speed) = 0;
    virtual void TrackCameraTarget(engine::Transform* target, const glm::vec3& weights,
                                   const Vector3Range& range, const glm::vec3& offset) = 0;
    // A screen point in pixels as a fraction of this camera's viewport (0..1 inside it).
    virtual glm::vec2 ScreenToCameraViewport(const glm::vec2& screen) const = 0;
    // Where the ray through a screen point meets the horizontal plane at `height`; false when it
    // runs parallel to the plane or away from it.
    virtual bool ScreenPointOnPlane(const glm::vec2& screen, float height, glm::vec3& hit) const = 0;
    // The camera that draws this player's picture; null when it has none of its own.
    virtual const engine::Camera* view() const = 0;
};
