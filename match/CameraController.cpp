/*
 * Drives a camera in three ways: gliding to a place, turning after a tracked transform, and
 * sweeping back and forth along an arc. The MoveTo, TrackTransform and RotateAround calls only
 * store what is wanted, apart from a field of view that is set at once, and Step carries it out
 * every frame. The arc takes precedence over the other two, while a glide and tracking can run
 * together. CameraRevolve is a separate, simpler orbit round a target, and the last methods turn
 * screen points into viewport or world positions.
 */
#include "match/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

engine::Camera* CameraController::camera() const {
    return GetComponent<engine::Camera>();
}

float CameraController::fieldOfView() const {
    engine::Camera* c = camera();
    return c ? c->fieldOfView : idleFov;
}

void CameraController::SetFieldOfView(float fov) {
    if (engine::Camera* c = camera()) c->fieldOfView = fov;
}

// Keeps the present position and field of view; the MoveTo that is given no field of view goes
// back to this one.
void CameraController::SetIdle() {
    idlePosition = transform().position();
    idleFov = fieldOfView();
}

void CameraController::MoveTo(const glm::vec3& destination, const glm::vec3& lookAt, float moveSpeed) {
    MoveTo(destination, lookAt, moveSpeed, idleFov);
}

void CameraController::MoveTo(const glm::vec3& destination, const glm::vec3& lookAt, float moveSpeed,
                              float fov) {
    // Must come first: this overload clears lookAtPointSet, so setting the look point before it
    // would be lost.
    MoveTo(destination, moveSpeed);
    lookAtPoint = lookAt;
    // Read before SetFieldOfView below, which replaces the value immediately instead of blending
    // it over the glide.
    startFov = fieldOfView();
    endFov = fov;
    SetFieldOfView(fov);
    lookAtPointSet = true;
}

void CameraController::MoveTo(const glm::vec3& destination, float moveSpeed) {
    lookAtPointSet = false;
    startRotation = transform().rotation();
    MoveTo(destination, moveSpeed, minDistanceBeforeMove);
    trackedTransform = nullptr;
}

// Leaves tracking as it is, unlike the overload above, which ends it. Clearing rotate matters
// because Step returns early during an arc and the glide would never run.
void CameraController::MoveTo(const glm::vec3& destination, float moveSpeed, float minDistance) {
    rotate = false;
    moveTime = 0.0f;
    speed = rotationSpeed = moveSpeed;
    endPos = destination;
    startPos = transform().position();
    shouldMove = true;
    float distance = glm::length(endPos - startPos);
    // The short-distance case also avoids dividing by a zero distance. At speed 2 over 8 units the
    // factor is 0.25, so moveTime reaches 1 after 4 seconds.
    moveTimeMult = distance <= minDistance ? moveSpeed : moveSpeed / distance;
}

// The pointer is stored and read on every Step, so the target must live until tracking is replaced
// or ended. A glide in progress goes on, and the turn uses the rotationSpeed the last MoveTo set.
void CameraController::TrackTransform(engine::Transform* target, const glm::vec3& weights,
                                      const Vector3Range& range, const glm::vec3& offset) {
    trackedTransform = target;
    trackedTransformWeights = weights;
    tracketTransformRange = range;
    lookAtOffset = offset;
    rotate = false;
}

// The angles are in radians, and duration is the time of one sweep in one direction.
void CameraController::RotateAround(const glm::vec3& rotatePoint, const glm::vec3& lookPoint, float radius,
                                    float fromAngle, float toAngle, float duration) {
    rotateAround = rotatePoint;
    rotateLookPoint = lookPoint;
    rotateDistance = radius;
    startAngle = fromAngle;
    endAngle = toAngle;
    rotateDuration = duration;
    rotateTime = 0.0f;
    rotateDirection = 1.0f;
    rotate = true;
}

// Aims again at a point ten units ahead along the present view, so the direction is kept and only
// the roll is brought back to the up vector.
void CameraController::RefreshUp() {
    glm::vec3 target;
    if (engine::Camera* c = camera()) {
        target = c->ViewportPointToRay({0.5f, 0.5f}).GetPoint(10.0f);
    } else {
        target = transform().position() + transform().forward() * 10.0f;
    }
    transform().LookAt(target, up);
}

void CameraController::Update() {
    Step(engine::Time::deltaTime());
}

void CameraController::Step(float dt) {
    engine::Transform& t = transform();
    if (rotate) {
        float duration = rotateDuration > 0.0f ? rotateDuration : 1e-6f;
        // The time runs from 0 to 1 and back: the clamp stops it exactly at an end, and the lines
        // below then reverse the direction. The tiny minimum duration avoids a division by zero.
        rotateTime = Clamp01(rotateTime + dt * rotateDirection / duration);
        if (rotateTime >= 1.0f) rotateDirection = -1.0f;
        if (rotateTime <= 0.0f) rotateDirection = 1.0f;
        // Eases the sweep in and out at both ends; a time of 0.25 becomes 0.0625 * 2.5 = 0.156.
        float h = rotateTime * rotateTime * (3.0f - 2.0f * rotateTime);
        float angle = startAngle + (endAngle - startAngle) * h;
        t.SetPosition(rotateAround +
                      glm::vec3(rotateDistance * std::cos(angle), 0.0f, rotateDistance * std::sin(angle)));
        t.LookAt(rotateLookPoint, up);
        return;
    }
    if (shouldMove) {
        moveTime += dt * moveTimeMult;
        // Covers a share of the remaining distance, so the glide slows as it nears the end: speed
        // 2 with a 0.1 second frame moves 20 % of what is left. The clamp keeps a long frame from
        // overshooting.
        glm::vec3 position = glm::mix(t.position(), endPos, Clamp01(dt * speed));
        t.SetPosition(position);
        // A tracked target turns the camera below; the glide's own look would be thrown away.
        if (!trackedTransform) {
            const glm::quat target =
                lookAtPointSet ? engine::LookRotation(lookAtPoint - position, up) : defaultRotation;
            t.SetRotation(glm::slerp(t.rotation(), target, Clamp01(dt * rotationSpeed)));
        }
    }
    if (trackedTransform) {
        glm::vec3 p = trackedTransform->position() + lookAtOffset;
        // The weights scale each axis before the range limits it; a weight of 0 makes the camera
        // ignore the target's movement on that axis.
        glm::vec3 q = tracketTransformRange.Clamp(p * trackedTransformWeights);
        // Uses the position after the glide's step, so the aim fits where the camera now stands.
        glm::quat target = engine::LookRotation(q - t.position(), up);
        t.SetRotation(glm::slerp(t.rotation(), target, Clamp01(dt * rotationSpeed)));
    }
}

void CameraRevolve::Update() {
    Step(engine::Time::deltaTime());
}

void CameraRevolve::Step(float dt) {
    if (!target) return;
    engine::Transform& t = transform();
    glm::vec3 centre = target->position();
    // rotationSpeed is in degrees per second here: 90 with a 0.1 second frame turns the offset by
    // 9 degrees about the vertical axis.
    glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * dt), glm::vec3(0, 1, 0));
    glm::vec3 offset = turn * (t.position() - centre);
    // A camera sitting on the target has no direction to normalize, so it is given one.
    if (glm::dot(offset, offset) < 1e-12f) offset = glm::vec3(0, 0, -1);
    t.SetPosition(centre + glm::normalize(offset) * distance);
    t.LookAt(centre);
}

// Gives 0 to 1 inside the camera's rectangle and values beyond that outside it, without clamping:
// with x 100 and width 400, screen x 300 gives 0.5. The -1 results therefore read as outside.
glm::vec2 CameraController::ScreenToCameraViewport(const glm::vec2& screen) const {
    const engine::Camera* c = camera();
    if (!c) return {-1.0f, -1.0f};
    const glm::ivec4 r = c->pixelRect();
    if (r.z <= 0 || r.w <= 0) return {-1.0f, -1.0f};  // an empty viewport takes no finger
    return {(screen.x - static_cast<float>(r.x)) / static_cast<float>(r.z),
            (screen.y - static_cast<float>(r.y)) / static_cast<float>(r.w)};
}

bool CameraController::ScreenPointOnPlane(const glm::vec2& screen, float height, glm::vec3& hit) const {
    const engine::Camera* c = camera();
    if (!c) return false;
    const engine::Ray ray = c->ScreenPointToRay(screen);
    // A ray almost parallel to the plane has no usable crossing, and dividing by its y would blow
    // up.
    if (std::abs(ray.direction.y) < 1e-6f) return false;
    // From a height of 10 with direction y -0.5, the plane at 0 is 20 along the ray. A negative
    // distance means the plane lies behind the ray's origin; hit is then left unchanged.
    const float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance < 0.0f) return false;
    hit = ray.GetPoint(distance);
    return true;
}
