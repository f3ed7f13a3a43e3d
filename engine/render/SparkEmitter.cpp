/*
 * Simulates sparks on the CPU and writes them out as camera-facing quads. Burst appends sparks to
 * sparks_, Update ages, moves and removes them, and WorldBounds and Emit read what is left.
 * Several bursts may overlap, since each spark carries its own age and life.
 */
#include "engine/render/SparkEmitter.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/RenderList.h"

namespace engine {

SparkEmitter::SparkEmitter() {
    material = MakeMaterial(glm::vec4(1.0f), BlendMode::Additive);
    material->lit = false;
}

void SparkEmitter::Burst(int count, const glm::vec3& at) {
    for (int i = 0; i < count; ++i) {
        // A uniform direction on the sphere, a speed between half and full.
        float z = Random::Range(-1.0f, 1.0f);
        float a = Random::Range(0.0f, glm::two_pi<float>());
        // With the height z uniform, the ring radius at that height makes directions even over the
        // sphere; the max keeps rounding from handing sqrt a negative number.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        glm::vec3 dir(r * std::cos(a), z, r * std::sin(a));
        float s = speed * Random::Range(0.5f, 1.0f);
        sparks_.push_back({at, dir * s, 0.0f, lifetime * Random::Range(0.6f, 1.0f)});
    }
}

void SparkEmitter::Update() {
    float dt = Time::deltaTime();
    for (Spark& s : sparks_) {
        s.age += dt;
        // Velocity changes before position, so gravity already acts on a spark's first step.
        s.velocity += gravity * dt;
        s.position += s.velocity * dt;
    }
    std::erase_if(sparks_, [](const Spark& s) { return s.age >= s.life; });
}

bool SparkEmitter::WorldBounds(glm::vec3& center, float& radius) const {
    if (sparks_.empty() || !material) return false;
    glm::vec3 lo = sparks_.front().position, hi = lo;
    for (const Spark& s : sparks_) {
        lo = glm::min(lo, s.position);
        hi = glm::max(hi, s.position);
    }
    center = (lo + hi) * 0.5f;
    // A quad's corner lies at most about 0.71 of size from its spark, so adding size covers it,
    // even for a single spark whose box has no extent.
    radius = glm::length(hi - lo) * 0.5f + size;
    return true;
}

void SparkEmitter::Emit(RenderEmitter& out) const {
    glm::vec3 centre;
    float radius;
    if (!WorldBounds(centre, radius)) return;
    std::span<Vertex> v = out.AddTriangles(sparks_.size() * 6, material.get(), centre);
    // Billboard axes from the view matrix: its rows are the eye's right and up in world space.
    const glm::mat4& view = out.pass().view;
    glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    std::size_t k = 0;
    for (const Spark& s : sparks_) {
        float fade = 1.0f - s.age / s.life;
        glm::vec4 c = color * glm::vec4(1.0f, 1.0f, 1.0f, fade);
        // Half the quad's side: with size 0.12 it shrinks from 0.06 at birth towards 0.03 at the
        // end of life.
        float h = size * 0.5f * (0.5f + 0.5f * fade);
        glm::vec3 p0 = s.position - right * h - up * h, p1 = s.position + right * h - up * h;
        glm::vec3 p2 = s.position + right * h + up * h, p3 = s.position - right * h + up * h;
        Vertex a{p0, {0, 0, 1}, {0, 1}, c}, b{p1, {0, 0, 1}, {1, 1}, c}, cc{p2, {0, 0, 1}, {1, 0}, c},
            d{p3, {0, 0, 1}, {0, 0}, c};
        // Two triangles share the diagonal a to cc, filling the six vertices reserved for each
        // spark.
        v[k++] = a;
        v[k++] = b;
        v[k++] = cc;
        v[k++] = a;
        v[k++] = cc;
        v[k++] = d;
    }
}

}  // namespace engine
