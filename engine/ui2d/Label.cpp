#include "engine/ui2d/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui2d/Utf8.h"

namespace engine::ui2d {
namespace {
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
// Chinese and Japanese text breaks between any two characters, except before closing punctuation.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}
bool NoBreakBefore(char32_t c) {
    static const std::u32string kClosing = U"，。！？；：、）》」』】,.!?;:)]}%";
    return kClosing.find(c) != std::u32string::npos;
}
}  // namespace

Label* Label::Create(Component* parent, const std::string& text, float fontSize, glm::vec2 position) {
    auto* label = CreateWidget<Label>(parent, "Label");
    label->fontSize = fontSize;
    label->size = {std::max(400.0f, fontSize * 24.0f), fontSize * 1.6f};
    label->SetPosition(position);
    label->SetText(text);
    return label;
}

void Label::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    codepoints_ = DecodeUtf8(text);
    layoutPx_ = -1;
}

int Label::letterCount() const {
    int n = 0;
    for (char32_t c : codepoints_)
        if (!IsBlank(c) && c != '\n' && c != '\r') ++n;
    return n;
}

void Label::EnsureLayout(float canvasScale, float widthUnits) {
    int px = std::clamp(static_cast<int>(std::lround(fontSize * canvasScale)), 1, 256);
    float widthPx = wrap ? std::max(0.0f, widthUnits * canvasScale) : -1.0f;
    if (px == layoutPx_ && std::abs(widthPx - layoutWidth_) < 0.5f && lineSpacing == layoutSpacing_ &&
        wrap == layoutWrap_ && layoutGeneration_ == Font::generation())
        return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::uint64_t generation = Font::generation();
        placed_.clear();
        lineWidths_.clear();
        FontMetrics m = Font::Metrics(px);
        ascender_ = m.ascender;
        float lineStep = m.lineHeight * lineSpacing;
        int line = 0, letter = 0;
        float penX = 0.0f;
        std::size_t lineStart = 0;  // first placed glyph of the current line
        int breakAt = -1;           // placed index where the line may break
        auto finishLine = [&](std::size_t end) {
            float w = 0.0f;
            for (std::size_t i = lineStart; i < end; ++i)
                if (placed_[i].letter >= 0)  // trailing blanks do not widen a line
                    w = std::max(w, placed_[i].pen.x + placed_[i].glyph.advance);
            lineWidths_.push_back(w);
        };
        for (char32_t c : codepoints_) {
            if (c == '\r') continue;
            if (c == '\n') {
                finishLine(placed_.size());
                ++line;
                penX = 0.0f;
                lineStart = placed_.size();
                breakAt = -1;
                continue;
            }
            const Glyph* g = Font::GetGlyph(c == '\t' ? U' ' : c, px);
            if (!g) break;
            bool blank = IsBlank(c);
            if (!blank && IsIdeographic(c) && !NoBreakBefore(c) && placed_.size() > lineStart)
                breakAt = static_cast<int>(placed_.size());
            if (!blank && widthPx >= 0.0f && penX + g->advance > widthPx && placed_.size() > lineStart) {
                // Move the words after the last break (or just this letter) to a new line.
                std::size_t from = breakAt > static_cast<int>(lineStart) ? static_cast<std::size_t>(breakAt)
                                                                         : placed_.size();
                std::size_t keepEnd = from;
                while (keepEnd > lineStart && placed_[keepEnd - 1].letter < 0) --keepEnd;
                finishLine(keepEnd);
                ++line;
                std::vector<Placed> moved(placed_.begin() + static_cast<std::ptrdiff_t>(from), placed_.end());
                placed_.erase(placed_.begin() + static_cast<std::ptrdiff_t>(keepEnd), placed_.end());
                lineStart = placed_.size();
                penX = 0.0f;
                for (auto& p : moved) {
                    if (placed_.size() == lineStart && p.letter < 0) continue;  // no blank starts a line
                    p.pen = {penX, line * lineStep + m.ascender};
                    p.line = line;
                    penX += p.glyph.advance;
                    placed_.push_back(p);
                }
                breakAt = -1;
            }
            if (blank && placed_.size() == lineStart && line > 0) continue;
            Placed p;
            p.glyph = *g;
            p.pen = {penX, line * lineStep + m.ascender};
            p.line = line;
            p.letter = blank ? -1 : letter++;
            placed_.push_back(p);
            penX += g->advance;
            if (blank) breakAt = static_cast<int>(placed_.size());
        }
        finishLine(placed_.size());
        // Renumber letters: wrapping dropped blanks, the order of letters is unchanged.
        int n = 0;
        for (auto& p : placed_)
            if (p.letter >= 0) p.letter = n++;
        float width = 0.0f;
        for (float w : lineWidths_) width = std::max(width, w);
        blockPx_ = {width, lineWidths_.empty()
                               ? 0.0f
                               : m.ascender + m.descender + (lineWidths_.size() - 1) * lineStep};
        if (generation == Font::generation()) break;  // else the atlas was refilled mid-way: again
    }
    layoutPx_ = px;
    layoutWidth_ = widthPx;
    layoutSpacing_ = lineSpacing;
    layoutWrap_ = wrap;
    layoutGeneration_ = Font::generation();
}

glm::vec2 Label::MeasureText() {
    float scale = layout().valid ? layout().canvasScale : lastScale_;
    EnsureLayout(scale, layout().valid ? rectSize().x : size.x);
    return blockPx_ / scale;
}

int Label::lineCount() {
    MeasureText();
    return static_cast<int>(lineWidths_.size());
}

void Label::Emit(EmitContext& ctx) {
    const WidgetLayout& l = ctx.layout();
    if (codepoints_.empty() || l.canvasScale <= 0.0f) return;
    lastScale_ = l.canvasScale;
    EnsureLayout(l.canvasScale, l.rectMax.x - l.rectMin.x);
    if (placed_.empty()) return;
    float k = 1.0f / l.canvasScale;  // pixels of the glyphs to local units
    float top = verticalAlign == VerticalAlign::Top ? l.rectMax.y
                : verticalAlign == VerticalAlign::Bottom
                    ? l.rectMin.y + blockPx_.y * k
                    : (l.rectMin.y + l.rectMax.y + blockPx_.y * k) * 0.5f;
    auto lineX = [&](int line) {
        float w = lineWidths_[static_cast<std::size_t>(line)] * k;
        return align == TextAlign::Left    ? l.rectMin.x
               : align == TextAlign::Right ? l.rectMax.x - w
                                           : (l.rectMin.x + l.rectMax.x - w) * 0.5f;
    };
    glm::vec4 main{color.r, color.g, color.b, color.a * l.alpha};
    glm::vec4 fx{effectColor.r, effectColor.g, effectColor.b, effectColor.a * l.alpha};
    std::vector<glm::vec2> effectOffsets;
    float d = effectDistance;
    if (effect == TextEffect::Shadow) effectOffsets = {{d, -d}};
    if (effect == TextEffect::Outline)
        effectOffsets = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    auto drawAll = [&](glm::vec2 shift, glm::vec4 colour) {
        for (const Placed& p : placed_) {
            if (!p.glyph.page) continue;
            GlyphStyle st;
            if (p.letter >= 0 && static_cast<std::size_t>(p.letter) < glyphStyles.size())
                st = glyphStyles[p.letter];
            if (st.alpha <= 0.0f || st.scale <= 0.0f) continue;
            float x0 = lineX(p.line) + (p.pen.x + p.glyph.bearing.x) * k;
            float y1 = top - (p.pen.y - p.glyph.bearing.y) * k;
            glm::vec2 mn{x0, y1 - p.glyph.size.y * k}, mx{x0 + p.glyph.size.x * k, y1};
            glm::vec2 centre = (mn + mx) * 0.5f;
            mn = centre + (mn - centre) * st.scale + st.offset + shift;
            mx = centre + (mx - centre) * st.scale + st.offset + shift;
            ctx.AddRect(mn, mx, {colour.r, colour.g, colour.b, colour.a * std::min(st.alpha, 1.0f)},
                        p.glyph.page, p.glyph.uvMin, p.glyph.uvMax);
        }
    };
    for (glm::vec2 o : effectOffsets) drawAll(o, fx);
    drawAll({0.0f, 0.0f}, main);
}

}  // namespace engine::ui2d
