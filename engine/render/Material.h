#pragma once
// How a surface is drawn: a colour, an optional texture, blending and lighting. Game code sets
// named properties the way the scene data names them ("_Color", "_MainTex"); several renderers
// may share one material, so tinting it tints them all.
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Image.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(glm::vec4 color, BlendMode blend = BlendMode::Opaque) : color_(color), blend_(blend) {}

    glm::vec4 color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    // "_Color" is the main colour; other names are kept for whoever reads them.
    void SetColor(const std::string& name, const glm::vec4& c);
    glm::vec4 GetColor(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // A missing texture leaves the plain colour (and a warning in the log), never a crash.
    void SetMainTexture(std::shared_ptr<const Image> image);
    void SetMainTexture(const std::string& resourceName);
    void SetTexture(const std::string& name, const std::string& resourceName);
    const Image* mainTexture() const { return texture_.get(); }
    const std::string& mainTextureName() const { return textureName_; }
    glm::vec2 textureScale{1.0f};

    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }
    bool transparent() const { return blend_ != BlendMode::Opaque; }
    // Unlit materials ignore the light (sky, lamps, lines, effects).
    bool lit = true;
    // Above 0, each quad of a mesh drawn with this material is a sphere of this radius around the
    // point its four corners stand on (see Mesh::Card): a disc turned to the camera and shaded as
    // the sphere would be, two triangles where a round mesh takes dozens. For many small, distant
    // balls (a crowd's heads), where a software rasteriser pays for every triangle.
    float cardRadius = 0.0f;
    // Added to the default queue of the blend mode; lower queues draw first. Opaque draws of one
    // queue go front to back; big enclosing surfaces (floor, walls) take kBackgroundOffset, so
    // they are drawn last and only where nothing else already covers them.
    static constexpr int kBackgroundOffset = 100;
    int queueOffset = 0;
    int renderQueue() const { return (transparent() ? kTransparentQueue : kOpaqueQueue) + queueOffset; }

private:
    glm::vec4 color_{1.0f};
    BlendMode blend_ = BlendMode::Opaque;
    std::shared_ptr<const Image> texture_;
    std::string textureName_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(glm::vec4 color, BlendMode blend = BlendMode::Opaque) {
    return std::make_shared<Material>(color, blend);
}

}  // namespace engine
