#pragma once
// A view of the world drawn into a rectangle of the screen. Its transform gives position and
// orientation (looking along its forward, with its up); the viewport rectangle in 0..1 lets two
// cameras share the screen in split screen, and every screen conversion respects it.
//
// Screen points are pixels with the origin at the bottom-left of the screen, like touches; the
// z of a screen point is the distance in front of the camera along its forward axis.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    float fieldOfView = 60.0f;               // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    std::uint32_t cullingMask = 0xffffffffu;
    float depth = 0.0f;  // cameras draw in increasing depth
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

    // The camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* main();
    // Enabled cameras of the current world in drawing order (depth, then creation).
    static std::vector<Camera*> allCameras();

    // The viewport in pixels (x, y, width, height) of a screen this size; the screen defaults to
    // the one Input reports.
    glm::ivec4 pixelRect(glm::ivec2 screen) const;
    glm::ivec4 pixelRect() const;
    float aspect(glm::ivec2 screen) const;

    glm::mat4 worldToCameraMatrix() const;  // into the camera's own frame: +z forward
    // OpenGL-style matrices: the view matrix also turns our left-handed frame into the
    // right-handed eye space the projection expects, so no game code flips an axis.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Several points at the price of one camera frame (`out` as long as `world`).
    void WorldToScreenPoints(std::span<const glm::vec3> world, std::span<glm::vec3> out,
                             glm::ivec2 screen) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::ivec2 screenSize) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen, glm::ivec2 screenSize) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    // Whether the screen point falls in this camera's viewport (split-screen touch routing).
    bool ContainsScreenPoint(const glm::vec2& screen, glm::ivec2 screenSize) const;

private:
    static glm::mat4 ViewFrom(const glm::mat4& worldToCamera);
    glm::vec2 ScreenToViewport(const glm::vec2& screen, glm::ivec2 screenSize) const;
};

}  // namespace engine
