#pragma once
// A ribbon behind a moving object (the ball): the object's positions over the last `time`
// seconds, drawn as a camera-facing strip whose width and colour run from the head (newest
// point) to the tail. Setting `time` to 0 cuts the trail; the material colour tints the whole
// ribbon (the match display paints it in the colour of the last timing quality).
#include <deque>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        float time;  // game time the point was laid
    };

    float time = 0.5f;                // seconds a point lives
    float minVertexDistance = 0.05f;  // closer moves update the newest point instead of adding one
    float startWidth = 0.25f, endWidth = 0.0f;
    glm::vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;

    TrailRenderer();
    void SetColor(const glm::vec4& color);
    void Clear() { points_.clear(); }
    // Lays a point as if the object had been there at that game time (scenes warm trails up).
    void AddPoint(const glm::vec3& position, float atTime);
    const std::deque<Point>& points() const { return points_; }

    void LateUpdate() override;
    void OnDisable() override;
    bool WorldBounds(glm::vec3& center, float& radius) const override;
    void Emit(RenderEmitter& out) const override;

    float WidthAt(float fraction) const;  // 0 = head, 1 = tail
    glm::vec4 ColorAt(float fraction) const;

private:
    void DropOld(float now);
    std::deque<Point> points_;
};

}  // namespace engine
