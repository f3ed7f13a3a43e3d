#pragma once
// A text in the game's font: UTF-8 in any script (Chinese, Latin, a name in Arabic or Thai),
// shaped and broken into lines by TextLayout, one line or wrapped to the widget's width, aligned
// in its rectangle, in its colour and alpha, with an optional shadow or outline so it stays
// legible over the 3D view. Per-letter styles let the text animations move, scale and fade
// single letters.
//
// A label keeps the engine::Text it was given: a message of the table is looked up again when
// the language changes, so a screen switches language without being built again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/ui2d/Font.h"
#include "engine/ui2d/Widget.h"

namespace engine::ui2d {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class TextEffect { None, Shadow, Outline };

// Per letter (letters counted without blanks and line breaks).
struct GlyphStyle {
    float scale = 1.0f;  // about the letter's centre
    float alpha = 1.0f;
    glm::vec2 offset{0.0f};  // reference units
};

class Label : public Widget {
public:
    float fontSize = 32.0f;  // reference units
    bool wrap = false;
    float lineSpacing = 1.0f;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    TextEffect effect = TextEffect::None;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 1.0f};
    float effectDistance = 2.0f;  // reference units
    // A text too big for the label's rectangle (too wide on one line, too tall wrapped) is laid
    // out at the largest smaller size that fits, down to minFontSize; fontSize stays the size
    // meant. So a label fits whatever language its text comes in, and again after a switch.
    bool shrinkToFit = false;
    float minFontSize = 12.0f;  // reference units
    std::vector<GlyphStyle> glyphStyles;

    // A centred label under a canvas or widget object, at a position from its centre.
    static Label* Create(Component* parent, const engine::Text& text, float fontSize = 32.0f,
                         glm::vec2 position = glm::vec2(0.0f));

    // The text shown, in the language of the moment.
    const std::string& text() const;
    // What the text was made from: a message of the table, a verbatim or a raw string.
    const engine::Text& source() const { return source_; }
    // Keeps the text; nothing changes when it is the one already shown.
    void SetText(const engine::Text& text);
    // Letters that draw (no blanks or line breaks): the count the text animations use.
    int letterCount() const;
    // Size of the laid-out text in reference units (wrapped at the current width).
    glm::vec2 MeasureText();
    // The size the text is laid out at: fontSize, or less where shrinkToFit had to shrink it.
    float shownFontSize();
    int lineCount();
    // Code points of the text that no font draws (shown as boxes), from the last layout.
    const std::vector<char32_t>& missingCodepoints();

    void Emit(EmitContext& ctx) override;

private:
    struct Placed {
        Glyph glyph;
        Glyph outline;        // baked at the outline's width; only for TextEffect::Outline
        glm::vec2 pen{0.0f};  // pixels: x along the line, y = baseline below the block's top
        int line = 0;
        int letter = -1;  // index for glyphStyles; -1 for blanks
    };
    // `rectUnits`: the rectangle the text is laid out in (its width wraps, both bound a fit).
    void EnsureLayout(float canvasScale, glm::vec2 rectUnits);
    void LayOutAt(int px, float widthPx, float outlinePx);
    // Looks a message up again when the language changed since it was last resolved.
    void Resolve() const;

    engine::Text source_;
    mutable std::uint64_t resolvedAt_ = 0;
    mutable std::string text_;
    mutable std::u32string codepoints_;
    std::vector<Placed> placed_;
    std::vector<float> lineWidths_;  // pixels
    std::vector<char32_t> missing_;
    glm::vec2 blockPx_{0.0f};
    // What the cached layout was made for.
    mutable int layoutPx_ = -1;
    int shownPx_ = -1;  // what layoutPx_ became after fitting
    float layoutWidth_ = -1.0f;
    glm::vec2 layoutRoom_{-1.0f};  // pixels; (-1, -1) when not fitting
    float layoutSpacing_ = -1.0f;
    float layoutOutline_ = 0.0f;  // pixels
    bool layoutWrap_ = false;
    std::uint64_t layoutGeneration_ = 0;
    float lastScale_ = 1.0f;
};

}  // namespace engine::ui2d
