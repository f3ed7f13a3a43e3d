#pragma once
// Named pictures for sprites. An atlas is one image with named rectangles, described in JSON:
//   {"sprites": [{"name": "icon-1", "x": 0, "y": 0, "w": 128, "h": 128, "border": [0, 0, 0, 0]}]}
// (pixels from the image's top-left; the border, left/bottom/right/top, marks the part that does
// not stretch). The same text describes downloaded ad atlases, so every entry is checked against
// the image and a bad one is logged and dropped.
//
// Sprites name their picture by bare name ("btn-green", "china-flag"): registered atlases are
// searched first, then the image files "UI/<name>.png" and "Flags/<name>.png" of the data roots.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Image.h"

namespace engine::ui2d {

struct SpriteFrame {
    std::shared_ptr<const Image> image;
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    glm::vec2 size{0.0f};    // pixels
    glm::vec4 border{0.0f};  // pixels: left, bottom, right, top
};

class SpriteAtlas {
public:
    // Nothing when the text is not an atlas description at all; bad entries are skipped.
    static std::optional<SpriteAtlas> Parse(const std::string& text, std::shared_ptr<const Image> image,
                                            const std::string& label = "atlas");
    const SpriteFrame* Find(const std::string& name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return frames_.size(); }

    static void Register(const std::string& atlasName, std::shared_ptr<const SpriteAtlas> atlas);
    static void Unregister(const std::string& atlasName);
    // Folders searched for single-image sprites, in order ("UI", "Flags" by default).
    static void SetSearchFolders(std::vector<std::string> folders);
    static std::optional<SpriteFrame> Lookup(const std::string& spriteName);

private:
    std::map<std::string, SpriteFrame> frames_;
};

}  // namespace engine::ui2d
