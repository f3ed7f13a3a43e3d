#pragma once
// Text laid out as a typesetter would: each run shaped by HarfBuzz in the font that draws it
// (kerning, ligatures, Arabic joining, Thai marks), lines broken where ICU's line breaker allows
// (LineBreaks.h), and right-to-left runs (Arabic, Hebrew) put in their visual order on each line
// by ICU's bidirectional algorithm. Pure layout: the glyphs' pictures come from Font.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui2d {

struct LaidGlyph {
    int face = 0;
    std::uint32_t glyph = 0;  // glyph index in its face
    glm::vec2 pen{0.0f};      // pixels: x from the line's start, y the baseline below the block's top
    int line = 0;
    int cluster = 0;  // index of the first code point the glyph draws
};

struct TextLines {
    std::vector<LaidGlyph> glyphs;  // line by line, left to right
    std::vector<float> widths;      // of each line, pixels, blanks at its end left out
    std::vector<int> starts;        // first code point of each line
    float ascender = 0.0f, descender = 0.0f, lineStep = 0.0f;
    glm::vec2 block{0.0f};          // pixels
    std::vector<char32_t> missing;  // code points no font draws
};

// Lays a text out at a pixel size: wrapped at `widthPx` pixels (one line per paragraph when
// negative), lines `lineSpacing` line heights apart. A word wider than the line is cut between
// graphemes; '\n' starts a new paragraph.
TextLines LayOutText(std::u32string_view text, int pixelSize, float widthPx, float lineSpacing = 1.0f);

}  // namespace engine::ui2d
