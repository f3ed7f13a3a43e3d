#pragma once
// Inside the toolkit: the faces behind Font, as the text layout uses them. Face 0 is the game's
// typeface; the others are fallbacks fontconfig found for characters it lacks, opened on first
// need and kept for the run.
#include <cstdint>
#include <string_view>

#include "engine/ui2d/Font.h"

struct hb_font_t;

namespace engine::ui2d::font_faces {

// The face that draws a grapheme (a letter with its marks, an emoji sequence): a colour face for
// an emoji, else the first face that has every code point of it, else the first that has its
// first one. -1 when no font of the system has its first code point.
int FaceFor(std::u32string_view grapheme);
// HarfBuzz's font of a face at a pixel size (positions in 1/64 pixel); valid until the next call.
hb_font_t* ShapingFont(int face, int pixelSize);
// The glyph of a face by its glyph index, in the atlas; null only without a font.
const Glyph* GlyphById(int face, std::uint32_t glyph, int pixelSize);
// The same glyph's outline `radius` pixels wide (to 1/8 pixel), drawn behind it in one quad.
const Glyph* OutlineById(int face, std::uint32_t glyph, int pixelSize, float radius);
// Draws nothing and needs no glyph: blanks, controls, joiners and other invisible format marks.
bool Invisible(char32_t c);

}  // namespace engine::ui2d::font_faces
