#pragma once
// The game's typeface, rendered by FreeType into glyph atlas pages filled on demand. Every text
// of the game is drawn with the system's CJK font (found through fontconfig) unless a path is
// given, so Chinese and Latin texts share one look. A character it lacks (a name in Arabic,
// Hebrew, Thai, an emoji) comes from a fallback font that fontconfig finds for it, a colour one
// for emoji where the system has one; the text layout (TextLayout.h) shapes each run with
// HarfBuzz in the font that draws it.
//
// The program calls Font::Initialize() at start-up and stops with the returned message when it
// is not empty; labels drawn without a font draw nothing and log the reason once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Image.h"

namespace engine::ui2d {

struct Glyph {
    const Image* page = nullptr;  // null for glyphs without pixels (spaces)
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::ivec2 size{0};     // bitmap size in pixels
    glm::ivec2 bearing{0};  // left edge and top edge relative to the pen on the baseline
    float advance = 0.0f;   // pixels
    bool color = false;     // a colour picture (emoji), drawn untinted
};

struct FontMetrics {
    float ascender = 0.0f;   // above the baseline, pixels
    float descender = 0.0f;  // below the baseline, positive
    float lineHeight = 0.0f;
};

class Font {
public:
    // The first page is small (a match or a menu needs a few hundred letters at most), the ones
    // opened when it fills are full size: every page is also a texture the renderer keeps.
    static constexpr int kFirstPageSize = 512;
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 5;

    // Opens the font: `path` when given, else $COURTHERO_FONT, else the fontconfig match for
    // Chinese. Returns an empty text on success, else what went wrong, in one line.
    static std::string Initialize(const std::string& path = "");
    static bool ready();
    static const std::string& path();
    static void Shutdown();

    // Glyph of a code point at a pixel size, from the first font that has it; a code point no
    // font has gives the typeface's missing-glyph box, so a wrong character shows instead of
    // vanishing. Null only without a font.
    static const Glyph* GetGlyph(char32_t codepoint, int pixelSize);
    // The typeface's metrics: lines are spaced by them whatever fallbacks a line uses.
    static FontMetrics Metrics(int pixelSize);
    // Whether some font draws this code point rather than a missing-glyph box.
    static bool HasGlyph(char32_t codepoint);
    // The code points of a text that no font of the system draws, in order; invisible ones
    // (blanks, controls, joiners) are never missing.
    static std::vector<char32_t> MissingCodepoints(std::u32string_view text);
    // The font files in use: the typeface first, then the fallbacks opened so far.
    static std::vector<std::string> FacePaths();
    // Rises when the pages are wiped (all full): cached layouts must then be rebuilt.
    static std::uint64_t generation();
    static const std::vector<std::unique_ptr<Image>>& pages();
};

}  // namespace engine::ui2d
