/*
 * Keeps the enabled cameras of the current run and converts points between world, viewport and
 * screen. The way to the screen goes through the view and projection matrices; the way back builds
 * a direction from the field of view and aspect instead of inverting them. Both ways rest on
 * pixelRect and the same field of view limits, so a change to one must be matched in the other or
 * picking drifts from the picture. Overloads without a screen size use the one Input reports.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace engine {
namespace {
struct CameraList {
    std::uint64_t generation = 0;
    std::vector<Camera*> cameras;  // enabled, in the order they were enabled
};
std::vector<Camera*>& Enabled() {
    static CameraList list;
    // A new world generation empties the list before anyone reads it, so pointers to the previous
    // run's cameras are not followed.
    if (list.generation != World::Generation()) {
        list.generation = World::Generation();
        list.cameras.clear();
    }
    return list.cameras;
}
glm::ivec2 InputScreen() {
    return {Input::screenWidth(), Input::screenHeight()};
}
}  // namespace

void Camera::OnEnable() {
    auto& list = Enabled();
    // Enabling twice must not list a camera twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

// Returns the lowest-depth camera tagged MainCamera, else the lowest-depth one, or null when none
// is enabled.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : allCameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (!c->destroyed() && c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::ivec4 Camera::pixelRect(glm::ivec2 screen) const {
    glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
    float x0 = r.x * screen.x, y0 = r.y * screen.y;
    // Both edges are rounded, not the width, so neighbours meet without a gap: on 101 pixels, two
    // halves cover 0 to 51 and 51 to 101.
    float x1 = std::min(r.x + r.z, 1.0f) * screen.x, y1 = std::min(r.y + r.w, 1.0f) * screen.y;
    const int ix = static_cast<int>(std::lround(x0)), iy = static_cast<int>(std::lround(y0));
    return {ix, iy, std::max(static_cast<int>(std::lround(x1)) - ix, 0),
            std::max(static_cast<int>(std::lround(y1)) - iy, 0)};
}
glm::ivec4 Camera::pixelRect() const {
    return pixelRect(InputScreen());
}

float Camera::aspect(glm::ivec2 screen) const {
    glm::ivec4 p = pixelRect(screen);
    // An empty rect counts as square, which avoids a division by zero.
    return p.w > 0 && p.z > 0 ? static_cast<float>(p.z) / static_cast<float>(p.w) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Scale never changes what a camera sees, so only position and rotation count.
    glm::mat4 camToWorld =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(camToWorld);
}

// The camera looks along its own +Z, while glm's default projection looks along -Z, so z is
// negated: a point 5 ahead ends at z = -5.
glm::mat4 Camera::ViewFrom(const glm::mat4& worldToCamera) {
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

glm::mat4 Camera::viewMatrix() const {
    return ViewFrom(worldToCameraMatrix());
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one; equal planes would divide by zero in the
    // projection.
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    float fov = std::clamp(fieldOfView, 0.1f, 179.0f);
    return glm::perspective(glm::radians(fov), std::max(aspectRatio, 1e-4f), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const {
    glm::vec3 out;
    WorldToScreenPoints({&world, 1}, {&out, 1}, screen);
    return out;
}

void Camera::WorldToScreenPoints(std::span<const glm::vec3> world, std::span<glm::vec3> out,
                                 glm::ivec2 screen) const {
    const glm::ivec4 px = pixelRect(screen);
    // One inverse of the camera's frame serves the view and the distances of every point.
    const glm::mat4 toCamera = worldToCameraMatrix();
    const glm::mat4 clipFromWorld = projectionMatrix(aspect(screen)) * ViewFrom(toCamera);
    for (std::size_t i = 0; i < world.size() && i < out.size(); ++i) {
        const glm::vec4 w(world[i], 1.0f);
        const glm::vec4 clip = clipFromWorld * w;
        // Depth along the viewing axis, not straight-line distance. It is negative behind the
        // camera, where x and y come out mirrored, so callers must check it.
        const float distance = (toCamera * w).z;
        // A point in the camera's own plane has no projection; it is put at the rect's centre.
        if (std::abs(clip.w) < 1e-8f) {
            out[i] = {px.x + px.z * 0.5f, px.y + px.w * 0.5f, distance};
            continue;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        out[i] = {px.x + (ndc.x * 0.5f + 0.5f) * px.z, px.y + (ndc.y * 0.5f + 0.5f) * px.w, distance};
    }
}
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, InputScreen());
}

glm::vec2 Camera::ScreenToViewport(const glm::vec2& screen, glm::ivec2 screenSize) const {
    glm::ivec4 px = pixelRect(screenSize);
    return {px.z > 0 ? (screen.x - px.x) / px.z : 0.5f, px.w > 0 ? (screen.y - px.y) / px.w : 0.5f};
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    // Direction in the camera's frame from the field of view, then into the world.
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f)) * 0.5f);
    glm::ivec2 screen = InputScreen();
    float a = aspect(screen);
    // With a 90 degree field of view and aspect 2, viewport (1, 0.5) gives (2, 0, 1) and the
    // centre gives (0, 0, 1).
    glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * a, (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    return {transform().position(), glm::normalize(transform().rotation() * local)};
}

// ViewportPointToRay takes its aspect from Input's screen, so the direction is worked out here
// with the aspect of screenSize.
Ray Camera::ScreenPointToRay(const glm::vec2& screen, glm::ivec2 screenSize) const {
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f)) * 0.5f);
    glm::vec2 v = ScreenToViewport(screen, screenSize);
    glm::vec3 local((v.x * 2.0f - 1.0f) * tanHalf * aspect(screenSize), (v.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    return {transform().position(), glm::normalize(transform().rotation() * local)};
}
Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ScreenPointToRay(screen, InputScreen());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::ivec2 screenSize) const {
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f)) * 0.5f);
    glm::vec2 v = ScreenToViewport(glm::vec2(screen), screenSize);
    glm::vec3 local((v.x * 2.0f - 1.0f) * tanHalf * aspect(screenSize), (v.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    // local has z = 1 and must stay unnormalized: scaling by screen.z then gives a depth along the
    // viewing axis, the same measure WorldToScreenPoint returns.
    return transform().position() + transform().rotation() * (local * screen.z);
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ScreenToWorldPoint(screen, InputScreen());
}

bool Camera::ContainsScreenPoint(const glm::vec2& screen, glm::ivec2 screenSize) const {
    glm::ivec4 px = pixelRect(screenSize);
    // The far edges are excluded, so a pixel on the border of two adjoining cameras belongs to one
    // of them, and an empty rect contains nothing.
    return screen.x >= px.x && screen.x < px.x + px.z && screen.y >= px.y && screen.y < px.y + px.w;
}

}  // namespace engine
