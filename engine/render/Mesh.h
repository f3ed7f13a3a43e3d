#pragma once
// Triangle geometry built in code and kept on the CPU; the window backend uploads it once per
// `version`. Builders give the shapes the arena and the characters are made of.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};     // (0,0) is the texture's top-left pixel
    glm::vec4 color{1.0f};  // multiplies the material colour (merged crowds, painted lines)
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    // Unique per mesh object, so a GPU cache never mistakes a new mesh at a reused address.
    std::uint64_t id;
    std::uint64_t version = 1;

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    // A moved mesh hands over its vertices instead of copying them (the hall's merged meshes
    // are large); the result is still a mesh of its own, with its own id or a new version.
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    // Bounding sphere in the mesh's own space; call RecalculateBounds after editing.
    glm::vec3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;
    void RecalculateBounds();
    void Touch() { ++version; }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Appends another mesh moved by `transform`, tinted by `color` (merging static geometry
    // into one draw call).
    void Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color = glm::vec4(1.0f));

    // Centred on the origin.
    static Mesh Box(const glm::vec3& size);
    static Mesh Sphere(float radius, int segments = 16, int rings = 10);
    // Along y, centred; `capped` closes both ends.
    static Mesh Cylinder(float radius, float height, int segments = 16, bool capped = true);
    // Along y, total height including the round ends.
    static Mesh Capsule(float radius, float height, int segments = 12, int capRings = 4);
    // Lying in the xz plane facing +y, uv spanning the whole plane.
    static Mesh Plane(float width, float depth);
    // Standing in the xy plane, facing -z (towards a camera looking along +z).
    static Mesh Quad(float width, float height);
    // A flat disc in the xz plane facing +y (blob shadows, markers).
    static Mesh Disc(float radius, int segments = 24);
    // A sphere drawn as a card (a material with a cardRadius): four corners at the origin, told
    // apart by their texture coordinates, which the renderer spreads into a disc facing the camera.
    // Its bounds are a point: whoever merges cards adds the radius to the merged bounds.
    static Mesh Card();
    // The white lines of a table top of this size in the xz plane, centred: the outer border and
    // the centre line along z, each `lineWidth` wide.
    static Mesh TableLines(float width, float length, float lineWidth);
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
