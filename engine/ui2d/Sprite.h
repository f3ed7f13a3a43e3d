#pragma once
// A picture from an atlas or an image file, stretched over the widget's rectangle and tinted by
// its colour; sliced sprites keep their borders unstretched (buttons and panels of any size).
// With no picture name a sprite is a plain rectangle in its colour.
#include <memory>
#include <string>

#include "engine/ui2d/SpriteAtlas.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

class Sprite : public Widget {
public:
    enum class Type { Simple, Sliced };
    Type type = Type::Simple;
    // Part shown from the left edge, 0..1 (stat bars); only for simple sprites.
    float fillAmount = 1.0f;

    const std::string& spriteName() const { return name_; }
    void SetSprite(const std::string& name);
    // Looks names up in this atlas before the shared ones (a downloaded ad atlas).
    void SetAtlas(std::shared_ptr<const SpriteAtlas> atlas);
    // A picture made in code.
    void SetImage(std::shared_ptr<const Image> image);
    // Sets the size to the picture's size in pixels (reference units).
    void MakePixelPerfect();
    // Whether the picture named was found.
    bool hasPicture();

    void Emit(EmitContext& ctx) override;

private:
    void Resolve();
    std::string name_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    std::optional<SpriteFrame> frame_;
    bool resolved_ = true;
    bool warned_ = false;
};

}  // namespace engine::ui2d
