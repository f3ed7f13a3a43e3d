/*
 * Turns a text into glyph quads and caches each stage. Resolve turns the source into a string and
 * code points; EnsureLayout compares the current settings with those of the cached layout and
 * calls LayOutAt when they differ, several times while searching for a size that fits. Emit and
 * the measuring methods all pass through EnsureLayout, so they share the placed glyphs, line
 * widths and block size it leaves, which are in pixels and are divided by the canvas scale on the
 * way out.
 */
#include "engine/ui2d/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/TextTable.h"
#include "engine/ui2d/FontFaces.h"
#include "engine/ui2d/TextLayout.h"
#include "engine/ui2d/Utf8.h"

namespace engine::ui2d {
namespace {
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
bool IsLetter(char32_t c) {
    return !IsBlank(c) && c != '\n' && c != '\r';
}
}  // namespace

Label* Label::Create(Component* parent, const engine::Text& text, float fontSize, glm::vec2 position) {
    auto* label = CreateWidget<Label>(parent, "Label");
    label->fontSize = fontSize;
    // Size 32 gives a rectangle 768 by 51.2; small fonts still get a width of 400.
    label->size = {std::max(400.0f, fontSize * 24.0f), fontSize * 1.6f};
    label->SetPosition(position);
    label->SetText(text);
    return label;
}

void Label::SetText(const engine::Text& text) {
    if (text == source_) return;
    source_ = text;
    // A verbatim or raw text resolves at the constant 1, so without this reset a second such text
    // would never replace the first.
    resolvedAt_ = 0;
    Resolve();
}

// Const with mutable members, so that text() and letterCount() can refresh the string too.
void Label::Resolve() const {
    const std::uint64_t generation =
        source_.kind() == engine::Text::Kind::Message ? TextTable::generation() : 1;
    if (resolvedAt_ == generation) return;
    resolvedAt_ = generation;
    std::string now = source_.str();
    if (now == text_) return;
    text_ = std::move(now);
    codepoints_ = DecodeUtf8(text_);
    // The pixel size is clamped to at least 1, so -1 matches no request and forces a new layout.
    layoutPx_ = -1;
}

const std::string& Label::text() const {
    Resolve();
    return text_;
}

int Label::letterCount() const {
    Resolve();
    return static_cast<int>(std::count_if(codepoints_.begin(), codepoints_.end(), IsLetter));
}

void Label::EnsureLayout(float canvasScale, glm::vec2 rectUnits) {
    Resolve();
    const int px = std::clamp(static_cast<int>(std::lround(fontSize * canvasScale)), 1, 256);
    const float widthPx = wrap ? std::max(0.0f, rectUnits.x * canvasScale) : -1.0f;
    const float outlinePx =
        effect == TextEffect::Outline ? std::max(0.0f, effectDistance * canvasScale) : 0.0f;
    const glm::vec2 roomPx =
        shrinkToFit ? glm::max(rectUnits * canvasScale, glm::vec2(0.0f)) : glm::vec2(-1.0f);
    // The size compared is the one asked for, not the shrunk one, so a shrunk label does not
    // repeat its search on each call. The font generation counts because the placed glyphs hold
    // page pointers and texture coordinates that a wipe of the atlas makes stale.
    if (px == layoutPx_ && std::abs(widthPx - layoutWidth_) < 0.5f && lineSpacing == layoutSpacing_ &&
        wrap == layoutWrap_ && outlinePx == layoutOutline_ && layoutGeneration_ == Font::generation() &&
        glm::all(glm::lessThan(glm::abs(roomPx - layoutRoom_), glm::vec2(0.5f))))
        return;
    // Sizes tried for a fit are measured without their outlines, which only the size kept needs.
    LayOutAt(px, widthPx, shrinkToFit ? 0.0f : outlinePx);
    // One line must fit across; a wrapped text, which always does, down.
    auto fits = [&] { return wrap ? blockPx_.y <= roomPx.y + 0.5f : blockPx_.x <= roomPx.x + 0.5f; };
    int best = px;
    if (shrinkToFit && !fits()) {
        // The largest size that fits, by halving the sizes between; a wider text needs at least
        // the share of the room it takes, so one line starts below that.
        int lo = std::clamp(static_cast<int>(std::lround(minFontSize * canvasScale)), 1, px);
        int hi = px - 1;
        if (!wrap && blockPx_.x > 0.0f)
            hi = std::min(hi, static_cast<int>(std::ceil(px * roomPx.x / blockPx_.x)) + 1);
        // The smallest size stays when nothing fits, and the text then overflows. A minimum above
        // the wanted size is clamped to px, so the loop does not run and px is kept.
        best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            LayOutAt(mid, widthPx, 0.0f);
            if (fits()) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // The search may have ended on a size that failed, and it measured without outlines, so the
    // chosen size is laid out again unless it is already the one in place.
    if (shrinkToFit && (shownPx_ != best || outlinePx > 0.0f)) LayOutAt(best, widthPx, outlinePx);
    layoutPx_ = px;
    layoutWidth_ = widthPx;
    layoutRoom_ = roomPx;
    layoutSpacing_ = lineSpacing;
    layoutOutline_ = outlinePx;
    layoutWrap_ = wrap;
    // Read after the layout, since fetching glyphs can itself wipe the pages and raise the
    // generation.
    layoutGeneration_ = Font::generation();
}

// Replaces the cached glyphs, line widths, missing code points and block size with those of one
// pixel size.
void Label::LayOutAt(int px, float widthPx, float outlinePx) {
    // Letters are numbered in reading order, whatever order a line draws them in.
    std::vector<int> letterOf(codepoints_.size(), -1);
    int letters = 0;
    // For "ab c" the numbers are 0, 1, -1, 2.
    for (std::size_t i = 0; i < codepoints_.size(); ++i)
        if (IsLetter(codepoints_[i])) letterOf[i] = letters++;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::uint64_t generation = Font::generation();
        const TextLines lines = LayOutText(codepoints_, px, widthPx, lineSpacing);
        placed_.clear();
        placed_.reserve(lines.glyphs.size());
        for (const LaidGlyph& g : lines.glyphs) {
            const Glyph* glyph = font_faces::GlyphById(g.face, g.glyph, px);
            if (!glyph) break;
            Placed p;
            // Copied by value, so the label holds no pointer to the font's own Glyph entry, though
            // the copy still points at its page.
            p.glyph = *glyph;
            if (outlinePx > 0.0f) {
                const Glyph* outline = font_faces::OutlineById(g.face, g.glyph, px, outlinePx);
                if (!outline) break;
                p.outline = *outline;
            }
            p.pen = g.pen;
            p.line = g.line;
            // The cluster indexes the code points, so glyphs shaped from the same cluster share
            // one letter's style.
            p.letter = letterOf[static_cast<std::size_t>(g.cluster)];
            placed_.push_back(p);
        }
        lineWidths_ = lines.widths;
        missing_ = lines.missing;
        blockPx_ = lines.block;
        if (generation == Font::generation()) break;  // else the atlas was refilled mid-way: again
    }
    shownPx_ = px;
}

glm::vec2 Label::MeasureText() {
    // Before the widget has a valid layout, the scale of the last Emit (1 at first) and the plain
    // size stand in.
    float scale = layout().valid ? layout().canvasScale : lastScale_;
    EnsureLayout(scale, layout().valid ? rectSize() : size);
    return blockPx_ / scale;
}

float Label::shownFontSize() {
    MeasureText();
    const float scale = layout().valid ? layout().canvasScale : lastScale_;
    // Pixel sizes are whole, so the result can differ slightly from fontSize even unshrunk: 15 at
    // scale 1.5 rounds to 23 pixels, which reads back as 15.33.
    return shownPx_ > 0 ? shownPx_ / scale : fontSize;
}

int Label::lineCount() {
    MeasureText();
    return static_cast<int>(lineWidths_.size());
}

// The reference is to the label's own list, which a later layout overwrites.
const std::vector<char32_t>& Label::missingCodepoints() {
    MeasureText();
    return missing_;
}

void Label::Emit(EmitContext& ctx) {
    const WidgetLayout& l = ctx.layout();
    Resolve();
    // The scale test must come before the division by it below.
    if (codepoints_.empty() || l.canvasScale <= 0.0f) return;
    lastScale_ = l.canvasScale;
    EnsureLayout(l.canvasScale, l.rectMax - l.rectMin);
    if (placed_.empty()) return;
    float k = 1.0f / l.canvasScale;  // pixels of the glyphs to local units
    // The y axis points up here, so lines go down from top. In the middle of a rectangle from -50
    // to 50, a block 40 high starts at 20 and ends at -20.
    float top = verticalAlign == VerticalAlign::Top ? l.rectMax.y
                : verticalAlign == VerticalAlign::Bottom
                    ? l.rectMin.y + blockPx_.y * k
                    : (l.rectMin.y + l.rectMax.y + blockPx_.y * k) * 0.5f;
    // Each line is aligned by its own width, not the block's.
    auto lineX = [&](int line) {
        float w = lineWidths_[static_cast<std::size_t>(line)] * k;
        return align == TextAlign::Left    ? l.rectMin.x
               : align == TextAlign::Right ? l.rectMax.x - w
                                           : (l.rectMin.x + l.rectMax.x - w) * 0.5f;
    };
    glm::vec4 main{color.r, color.g, color.b, color.a * l.alpha};
    glm::vec4 fx{effectColor.r, effectColor.g, effectColor.b, effectColor.a * l.alpha};
    auto drawAll = [&](glm::vec2 shift, glm::vec4 colour, bool effectPass) {
        const bool outline = effectPass && effect == TextEffect::Outline;
        for (const Placed& p : placed_) {
            const Glyph& glyph = outline ? p.outline : p.glyph;
            if (!glyph.page) continue;
            GlyphStyle st;
            // Letters beyond the end of glyphStyles, and glyphs without a letter, keep the default
            // style and draw normally.
            if (p.letter >= 0 && static_cast<std::size_t>(p.letter) < glyphStyles.size())
                st = glyphStyles[p.letter];
            if (st.alpha <= 0.0f || st.scale <= 0.0f) continue;
            float x0 = lineX(p.line) + (p.pen.x + glyph.bearing.x) * k;
            float y1 = top - (p.pen.y - glyph.bearing.y) * k;
            glm::vec2 mn{x0, y1 - glyph.size.y * k}, mx{x0 + glyph.size.x * k, y1};
            glm::vec2 centre = (mn + mx) * 0.5f;
            // Scaling comes before the offsets, so a letter grows about its own centre and its
            // offset and shadow distance are not scaled.
            mn = centre + (mn - centre) * st.scale + st.offset + shift;
            mx = centre + (mx - centre) * st.scale + st.offset + shift;
            // A colour picture keeps its own colours; only its shadow takes the effect's.
            glm::vec4 c = glyph.color && !effectPass ? glm::vec4(1.0f, 1.0f, 1.0f, colour.a) : colour;
            ctx.AddRect(mn, mx, {c.r, c.g, c.b, c.a * std::min(st.alpha, 1.0f)}, glyph.page, glyph.uvMin,
                        glyph.uvMax);
        }
    };
    // The effect pass goes first so the text lies on top. A shadow is the same glyphs moved right
    // and down; an outline has its own wider glyphs and needs no shift.
    if (effect == TextEffect::Shadow) drawAll({effectDistance, -effectDistance}, fx, true);
    if (effect == TextEffect::Outline) drawAll({0.0f, 0.0f}, fx, true);
    drawAll({0.0f, 0.0f}, main, false);
}

}  // namespace engine::ui2d
