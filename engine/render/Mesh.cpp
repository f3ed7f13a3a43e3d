/*
 * Builds triangle meshes on the CPU and keeps their identity and bounding spheres up to date. Box
 * and the flat shapes come from quads, round bodies from rings stacked by a lathe, and discs and
 * cylinder ends from triangle fans. These helpers append to the mesh they are given, offsetting
 * indices by the vertices already there, so calls can be chained on one mesh. The builders finish
 * by recalculating the bounds, which the helpers leave alone, while Append grows the existing
 * sphere instead.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {
// Ids start at 1, so 0 is never handed out. The counter is atomic, so meshes built on different
// threads still get different ids.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// Every builder winds a face clockwise as seen from its outside (our frame is left-handed), the
// convention the renderer culls by. `reversed` takes the corners the other way round while the
// texture keeps its place, for quads whose corners are listed anticlockwise.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n,
             bool reversed = false) {
    // Four new vertices per quad, never shared with a neighbour, so adjoining faces keep their own
    // normal and texture corners. Taken unreversed, the cross product of (b - a) and (c - a) must
    // point along n.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 1}});
    m.vertices.push_back({b, n, {1, 1}});
    m.vertices.push_back({c, n, {1, 0}});
    m.vertices.push_back({d, n, {0, 0}});
    if (reversed)
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    else
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A lathe around y: rows of (radius, y, normal) rings joined into triangles.
struct Ring {
    float radius, y;
    glm::vec2 normal;  // (radial, vertical)
    float v;
};
// Rings must be listed from bottom to top: the index order below makes faces point outwards only
// then, and the other order would turn the surface inside out.
void Lathe(Mesh& m, const std::vector<Ring>& rings, int segments) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Ring& r : rings) {
        // One vertex more than there are segments: the last repeats the first position but has u =
        // 1 instead of 0, so the texture doesn't run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * s / segments;
            glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            glm::vec3 n = glm::normalize(dir * r.normal.x + glm::vec3(0, r.normal.y, 0));
            m.vertices.push_back(
                {dir * r.radius + glm::vec3(0, r.y, 0), n, {static_cast<float>(s) / segments, r.v}});
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Corners of one cell: a and b on ring i, c and d above them on ring i + 1. With 16
            // segments a row holds 17 vertices, so c is a + 17.
            std::uint32_t a = base + i * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
}

// A fan around a centre vertex. ny must be 1 or -1, as it serves unscaled as the normal and also
// picks the winding. The repeated last rim vertex keeps centre + 2 + s in range for the last
// segment.
void Cap(Mesh& m, float radius, float y, float ny, int segments) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    glm::vec3 n(0, ny, 0);
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * s / segments;
        glm::vec3 p(std::cos(a) * radius, y, std::sin(a) * radius);
        m.vertices.push_back({p, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    // Seen from above the ring runs anticlockwise, so a cap facing up takes it backwards.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        if (ny > 0.0f)
            m.indices.insert(m.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
        else
            m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}
}  // namespace

Mesh::Mesh() : id(NextMeshId()) {}
// A copy is a new object to a cache: it takes a fresh id and starts again at version 1, whatever
// version the source had reached.
Mesh::Mesh(const Mesh& o)
    : vertices(o.vertices),
      indices(o.indices),
      id(NextMeshId()),
      boundsCenter(o.boundsCenter),
      boundsRadius(o.boundsRadius) {}
// Assignment keeps this mesh's id, so the version has to rise; otherwise a cache keyed on both
// would go on using the old geometry.
Mesh& Mesh::operator=(const Mesh& o) {
    vertices = o.vertices;
    indices = o.indices;
    boundsCenter = o.boundsCenter;
    boundsRadius = o.boundsRadius;
    Touch();
    return *this;
}
Mesh::Mesh(Mesh&& o) noexcept
    : vertices(std::move(o.vertices)),
      indices(std::move(o.indices)),
      id(NextMeshId()),
      boundsCenter(o.boundsCenter),
      boundsRadius(o.boundsRadius) {}
Mesh& Mesh::operator=(Mesh&& o) noexcept {
    vertices = std::move(o.vertices);
    indices = std::move(o.indices);
    boundsCenter = o.boundsCenter;
    boundsRadius = o.boundsRadius;
    Touch();
    return *this;
}

// Takes the middle of the bounding box as centre, then the farthest vertex as radius. The sphere
// encloses every vertex but need not be the smallest one. A 2 x 2 x 2 box gives radius sqrt(3),
// about 1.73. The version stays unchanged, so an edit of the vertices needs Touch as well.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsCenter = glm::vec3(0.0f);
        boundsRadius = 0.0f;
        return;
    }
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    boundsCenter = (lo + hi) * 0.5f;
    float r2 = 0.0f;
    for (const Vertex& v : vertices) {
        glm::vec3 d = v.position - boundsCenter;
        r2 = std::max(r2, glm::dot(d, d));
    }
    boundsRadius = std::sqrt(r2);
}

// `other` must be a different mesh, because the loops read its vectors while growing this one's.
// The matrix must be invertible for the normals.
void Mesh::Append(const Mesh& other, const glm::mat4& t, const glm::vec4& color) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(t)));
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(t * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        v.color *= color;
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    // Grow the sphere to enclose the appended one: conservative, and cheap enough to merge a
    // thousand parts (recomputing from every vertex would be quadratic).
    glm::vec3 c(t * glm::vec4(other.boundsCenter, 1.0f));
    // The largest axis scale stretches the radius: a sphere of radius 3 scaled by (1, 2, 1) counts
    // as radius 6.
    float r = other.boundsRadius * std::sqrt(std::max({glm::dot(glm::vec3(t[0]), glm::vec3(t[0])),
                                                       glm::dot(glm::vec3(t[1]), glm::vec3(t[1])),
                                                       glm::dot(glm::vec3(t[2]), glm::vec3(t[2]))}));
    if (base == 0) {
        boundsCenter = c;
        boundsRadius = r;
    } else {
        float d = glm::distance(c, boundsCenter);
        // When d + r fits within the current radius, the appended sphere is already inside and
        // nothing changes.
        if (d + r > boundsRadius) {
            if (d + boundsRadius <= r) {
                boundsCenter = c;
                boundsRadius = r;
            } else {
                // The spheres stick out of each other, so the new one spans both far ends. Two of
                // radius 1 with centres 4 apart give nr = 3, and the centre moves (3 - 1) / 4 of
                // the way, 2 units. The 1e-6 keeps the division finite when the centres nearly
                // coincide.
                float nr = (d + r + boundsRadius) * 0.5f;
                boundsCenter += (c - boundsCenter) * ((nr - boundsRadius) / std::max(d, 1e-6f));
                boundsRadius = nr;
            }
        }
    }
    Touch();
}

Mesh Mesh::Box(const glm::vec3& size) {
    Mesh m;
    glm::vec3 h = size * 0.5f;
    AddQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    AddQuad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    AddQuad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    AddQuad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    // With fewer than three segments the rings enclose no volume, and with fewer than two rings
    // there would be only the poles and no equator.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    std::vector<Ring> rs;
    for (int r = 0; r <= rings; ++r) {
        // Latitude from -90 to 90 degrees, south pole first, as the lathe needs. With 10 rings, r
        // = 5 is the equator, at v = 0.5.
        float phi = glm::pi<float>() * r / rings - glm::half_pi<float>();
        rs.push_back({radius * std::cos(phi),
                      radius * std::sin(phi),
                      {std::cos(phi), std::sin(phi)},
                      1.0f - static_cast<float>(r) / rings});
    }
    Lathe(m, rs, segments);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int segments, bool capped) {
    segments = std::max(segments, 3);
    Mesh m;
    float h = height * 0.5f;
    Lathe(m, {{radius, -h, {1, 0}, 1.0f}, {radius, h, {1, 0}, 0.0f}}, segments);
    if (capped) {
        // Caps have rim vertices of their own, so the edge is shaded sharp instead of blending the
        // wall's normals into the ends.
        Cap(m, radius, h, 1.0f, segments);
        Cap(m, radius, -h, -1.0f, segments);
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    Mesh m;
    // Half the straight part: height 2 and radius 0.5 give 0.5. A height below two radii gives 0,
    // so the shape becomes a sphere of the given radius, taller than asked.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Ring> rs;
    for (int r = 0; r <= capRings; ++r) {  // bottom hemisphere, pole first
        float phi = -glm::half_pi<float>() + glm::half_pi<float>() * r / capRings;
        rs.push_back(
            {radius * std::cos(phi), -half + radius * std::sin(phi), {std::cos(phi), std::sin(phi)}, 1.0f});
    }
    for (int r = 0; r <= capRings; ++r) {  // top hemisphere, equator first
        float phi = glm::half_pi<float>() * r / capRings;
        rs.push_back(
            {radius * std::cos(phi), half + radius * std::sin(phi), {std::cos(phi), std::sin(phi)}, 0.0f});
    }
    // The two equator rings, at -half and half, follow one another in the list, so the lathe joins
    // them into the straight wall. v changes only there, from 1 to 0.
    Lathe(m, rs, segments);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Plane(float width, float depth) {
    Mesh m;
    float w = width * 0.5f, d = depth * 0.5f;
    AddQuad(m, {-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}, {0, 1, 0}, true);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Quad(float width, float height) {
    Mesh m;
    float w = width * 0.5f, h = height * 0.5f;
    AddQuad(m, {-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0, -1}, true);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Disc(float radius, int segments) {
    Mesh m;
    Cap(m, radius, 0.0f, 1.0f, std::max(segments, 3));
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Card() {
    Mesh m;
    // The corners coincide, so the bounds have radius 0, but the indices are still there: a mesh
    // without them would be dropped when drawn.
    AddQuad(m, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), {0, 0, -1}, true);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::TableLines(float width, float length, float lineWidth) {
    Mesh m;
    float w = width * 0.5f, l = length * 0.5f, t = lineWidth;
    // Needs x0 < x1 and z0 < z1, or the strip would face down.
    auto strip = [&](float x0, float z0, float x1, float z1) {
        AddQuad(m, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, 1, 0}, true);
    };
    // Border strips lie inside the given size: with width 2 and line width 0.1 the right one runs
    // from x = 0.9 to 1. The centre line straddles x = 0.
    strip(-w, -l, w, -l + t);  // end lines
    strip(-w, l - t, w, l);
    strip(-w, -l, -w + t, l);  // side lines
    strip(w - t, -l, w, l);
    strip(-t * 0.5f, -l, t * 0.5f, l);  // centre line
    m.RecalculateBounds();
    return m;
}

}  // namespace engine
