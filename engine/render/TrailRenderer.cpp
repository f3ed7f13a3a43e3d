/*
 * Records an object's path as timed points and builds a ribbon from them. LateUpdate extends or
 * slides the newest point and then drops expired ones; Emit turns each pair of neighbouring points
 * into two triangles. The deque runs from the oldest point at the front to the newest at the back,
 * and expiry, width and colour all depend on that order.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Time.h"
#include "engine/render/RenderList.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    material = MakeMaterial(glm::vec4(1.0f), BlendMode::Alpha);
    material->lit = false;
}

void TrailRenderer::SetColor(const glm::vec4& color) {
    if (material) material->SetColor(color);
}

// Points must be laid in rising time order, because DropOld stops at the first one that is still
// young enough.
void TrailRenderer::AddPoint(const glm::vec3& position, float atTime) {
    points_.push_back({position, atTime});
}

void TrailRenderer::DropOld(float now) {
    if (time <= 0.0f) {
        points_.clear();
        return;
    }
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    if (emitting) {
        glm::vec3 p = transform().position();
        // The distance is taken from the point before the head, so slow movement adds up. With
        // points at 0 and 0.03, a move to 0.04 slides the head, while a move to 0.06 adds a point.
        if (points_.size() >= 2 &&
            glm::distance(points_[points_.size() - 2].position, p) < minVertexDistance) {
            points_.back() = {p, now};  // still too close to the previous point: slide the head
        } else if (points_.empty() || points_.back().position != p) {
            points_.push_back({p, now});
        } else {
            // An object at rest refreshes its head, which therefore does not expire while the
            // older points do.
            points_.back().time = now;
        }
    }
    DropOld(now);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    points_.clear();
}

float TrailRenderer::WidthAt(float f) const {
    return startWidth + (endWidth - startWidth) * glm::clamp(f, 0.0f, 1.0f);
}
glm::vec4 TrailRenderer::ColorAt(float f) const {
    return glm::mix(startColor, endColor, glm::clamp(f, 0.0f, 1.0f));
}

bool TrailRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    if (points_.size() < 2 || time <= 0.0f || !material) return false;
    glm::vec3 lo = points_.front().position, hi = lo;
    for (const Point& p : points_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    center = (lo + hi) * 0.5f;
    radius = glm::length(hi - lo) * 0.5f + std::max(startWidth, endWidth);
    return true;
}

void TrailRenderer::Emit(RenderEmitter& out) const {
    std::size_t n = points_.size();
    if (n < 2) return;
    glm::vec3 lo, centre;
    float radius;
    if (!WorldBounds(centre, radius)) return;
    std::span<Vertex> v = out.AddTriangles((n - 1) * 6, material.get(), centre);
    glm::vec3 eye = out.pass().eye;
    // Ribbon edges per point, widened across the view direction.
    auto edge = [&](std::size_t i, glm::vec3& left, glm::vec3& right, glm::vec4& colour) {
        // The direction at a point runs between its two neighbours, which smooths the bends; the
        // end points use their single neighbour.
        std::size_t a = i == 0 ? 0 : i - 1, b = i + 1 < n ? i + 1 : n - 1;
        glm::vec3 along = points_[b].position - points_[a].position;
        glm::vec3 toEye = eye - points_[i].position;
        glm::vec3 side = glm::cross(along, toEye);
        float len = glm::length(side);
        // The cross product vanishes when the ribbon points straight at the eye or the neighbours
        // coincide; a fixed up vector then avoids dividing by zero.
        side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
        // Index 0 is the tail: with five points, f is 1 at i = 0, 0.25 at i = 3 and 0 at the head.
        float f = n > 1 ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 0.0f;  // head = newest
        float w = WidthAt(f) * 0.5f;
        left = points_[i].position - side * w;
        right = points_[i].position + side * w;
        colour = ColorAt(f);
    };
    glm::vec3 l0, r0, l1, r1;
    glm::vec4 c0, c1;
    edge(0, l0, r0, c0);
    std::size_t k = 0;
    for (std::size_t i = 1; i < n; ++i) {
        edge(i, l1, r1, c1);
        float u0 = static_cast<float>(i - 1) / (n - 1), u1 = static_cast<float>(i) / (n - 1);
        Vertex a{l0, {0, 1, 0}, {u0, 0}, c0}, b{r0, {0, 1, 0}, {u0, 1}, c0};
        Vertex c{l1, {0, 1, 0}, {u1, 0}, c1}, d{r1, {0, 1, 0}, {u1, 1}, c1};
        v[k++] = a;
        v[k++] = b;
        v[k++] = d;
        v[k++] = a;
        v[k++] = d;
        v[k++] = c;
        // The far edge becomes the next segment's near edge, so segments join without gaps and
        // each edge is computed once.
        l0 = l1;
        r0 = r1;
        c0 = c1;
    }
    (void)lo;
}

}  // namespace engine
