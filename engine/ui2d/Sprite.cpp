/*
 * Draws one picture or plain rectangle as quads and looks the picture up as late as possible.
 * SetSprite and SetAtlas only record what is wanted and clear `resolved_`; the next Emit,
 * hasPicture or MakePixelPerfect runs Resolve, which fills `frame_`. The two setters may therefore
 * be called in either order before the first use.
 */
#include "engine/ui2d/Sprite.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine::ui2d {

void Sprite::SetSprite(const std::string& name) {
    if (name == name_ && resolved_) return;
    name_ = name;
    frame_.reset();
    resolved_ = name.empty();
    warned_ = false;
}

void Sprite::SetAtlas(std::shared_ptr<const SpriteAtlas> atlas) {
    atlas_ = std::move(atlas);
    // `frame_` is kept, so a picture found earlier stays if the new atlas lacks the name. An image
    // from SetImage has no name and is not looked up.
    resolved_ = name_.empty();
}

void Sprite::SetImage(std::shared_ptr<const Image> image) {
    name_.clear();
    frame_.reset();
    if (image && !image->empty()) {
        SpriteFrame f;
        // The dimensions must be read before the pointer is moved into the frame.
        f.size = {static_cast<float>(image->width), static_cast<float>(image->height)};
        f.image = std::move(image);
        frame_ = f;
    }
    resolved_ = true;
}

void Sprite::Resolve() {
    if (resolved_) return;
    // Set before the search so that a miss is remembered too, and a missing sprite does not search
    // the folders on every frame.
    resolved_ = true;
    if (atlas_)
        if (const SpriteFrame* f = atlas_->Find(name_)) frame_ = *f;
    if (!frame_) frame_ = SpriteAtlas::Lookup(name_);
    if (!frame_ && !warned_) {
        warned_ = true;
        Log::Warning("[ui2d] Sprite '" + name_ + "' not found (" + gameObject().name() + ")");
    }
}

bool Sprite::hasPicture() {
    Resolve();
    return frame_.has_value();
}

void Sprite::MakePixelPerfect() {
    Resolve();
    if (frame_) size = frame_->size;
}

void Sprite::Emit(EmitContext& ctx) {
    Resolve();
    const WidgetLayout& l = ctx.layout();
    glm::vec4 c{color.r, color.g, color.b, color.a * l.alpha};
    if (!name_.empty() && !frame_) return;  // a missing picture shows nothing rather than a block
    const Image* img = frame_ ? frame_->image.get() : nullptr;
    glm::vec2 uv0 = frame_ ? frame_->uvMin : glm::vec2(0.0f), uv1 = frame_ ? frame_->uvMax : glm::vec2(1.0f);
    // A quad's uvMin belongs to its top-left corner and uvMax to its bottom-right, while local y
    // grows upwards: the top edge of every piece takes the smaller v.
    if (type == Type::Simple || !frame_ || frame_->border == glm::vec4(0.0f)) {
        // Rectangle and texture are cut by the same share, so the picture is cropped, not
        // squeezed: 0.25 of a 200 unit bar draws 50 units with the left quarter of the picture.
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        glm::vec2 max{l.rectMin.x + (l.rectMax.x - l.rectMin.x) * f, l.rectMax.y};
        float u1 = uv0.x + (uv1.x - uv0.x) * f;
        ctx.AddRect(l.rectMin, max, c, img, uv0, {u1, uv1.y});
        return;
    }
    // Nine slices. Borders shrink together when the rectangle is smaller than both of them.
    glm::vec4 b = frame_->border;
    glm::vec2 sz = l.rectMax - l.rectMin;
    // Borders of 20 and 20 in a width of 30 give 0.75, so each takes 15 and the middle column has
    // no width. The texture coordinates below stay unscaled, so the whole border is still shown,
    // only smaller.
    float kx = b.x + b.z > sz.x && b.x + b.z > 0 ? sz.x / (b.x + b.z) : 1.0f;
    float ky = b.y + b.w > sz.y && b.y + b.w > 0 ? sz.y / (b.y + b.w) : 1.0f;
    float xs[4] = {l.rectMin.x, l.rectMin.x + b.x * kx, l.rectMax.x - b.z * kx, l.rectMax.x};
    float ys[4] = {l.rectMin.y, l.rectMin.y + b.y * ky, l.rectMax.y - b.w * ky, l.rectMax.y};
    // Borders are given in picture pixels; this turns them into texture coordinates within the
    // frame's part of the image.
    glm::vec2 uvPerPx = (uv1 - uv0) / frame_->size;
    float us[4] = {uv0.x, uv0.x + b.x * uvPerPx.x, uv1.x - b.z * uvPerPx.x, uv1.x};
    float vs[4] = {uv1.y, uv1.y - b.y * uvPerPx.y, uv0.y + b.w * uvPerPx.y, uv0.y};  // bottom to top
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            ctx.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, c, img, {us[i], vs[j + 1]},
                        {us[i + 1], vs[j]});
}

}  // namespace engine::ui2d
