#include "engine/ui2d/Font.h"

#include <ft2build.h>

#include <fontconfig/fontconfig.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "engine/Log.h"

namespace engine::ui2d {
namespace {

constexpr int kPadding = 1;  // keeps neighbours out of linear filtering

struct Shelf {
    int y = 0, height = 0, x = 0;
};

struct FontState {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;
    int currentSize = 0;
    bool triedLazily = false;
    std::uint64_t generation = 1;
    std::vector<std::unique_ptr<Image>> pages;
    std::vector<std::vector<Shelf>> shelves;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
};

FontState& S() {
    static FontState s;
    return s;
}

std::uint64_t Key(char32_t c, int size) {
    return (static_cast<std::uint64_t>(size) << 32) | c;
}

// Asks fontconfig for a face that covers Chinese; checks the coverage itself, because fontconfig
// returns its best match even when nothing on the system has a single Chinese glyph.
std::string FindCjkFont(int& faceIndex) {
    std::string found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                      FcCharSetHasChar(charset, 0x4E2D) && FcCharSetHasChar(charset, 0x8D62);
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            found = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) faceIndex = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

// Forgets every glyph. The page images stay alive and are only wiped: draw lists built earlier in
// the frame may still point at them.
void WipePages() {
    auto& s = S();
    for (auto& page : s.pages) {
        std::fill(page->rgba.begin(), page->rgba.end(), std::uint8_t{0});
        for (std::size_t i = 0; i < page->rgba.size(); i += 4)
            page->rgba[i] = page->rgba[i + 1] = page->rgba[i + 2] = 255;
        page->Touch();
    }
    for (auto& shelves : s.shelves) shelves.clear();
    s.glyphs.clear();
    ++s.generation;
}

// Finds room for a w×h bitmap on a shelf of some page, opening shelves and pages as needed.
bool Allocate(int w, int h, int& page, int& x, int& y) {
    auto& s = S();
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (std::size_t p = 0; p < s.pages.size(); ++p) {
            auto& shelves = s.shelves[p];
            for (auto& shelf : shelves) {
                if (h <= shelf.height && shelf.x + w + kPadding <= s.pages[p]->width) {
                    page = static_cast<int>(p), x = shelf.x, y = shelf.y;
                    shelf.x += w + kPadding;
                    return true;
                }
            }
            int top = shelves.empty() ? kPadding : shelves.back().y + shelves.back().height + kPadding;
            if (top + h + kPadding <= s.pages[p]->height && kPadding + w + kPadding <= s.pages[p]->width) {
                shelves.push_back({top, h, kPadding + w + kPadding});
                page = static_cast<int>(p), x = kPadding, y = top;
                return true;
            }
        }
        if (static_cast<int>(s.pages.size()) < Font::kMaxPages) {
            const int size = s.pages.empty() ? Font::kFirstPageSize : Font::kPageSize;
            s.pages.push_back(std::make_unique<Image>(size, size, 0xFFFFFF00u));
            s.shelves.emplace_back();
            continue;
        }
        if (attempt == 0) {
            // Every page is full (a very long session with many sizes): start over; labels notice
            // the new generation and lay out again.
            Log::Info("[ui2d] Glyph atlas full; refilling it");
            WipePages();
        }
    }
    return false;
}

bool SetSize(int pixelSize) {
    auto& s = S();
    if (s.currentSize == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(s.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    s.currentSize = pixelSize;
    return true;
}

bool EnsureFont() {
    auto& s = S();
    if (s.face) return true;
    if (!s.triedLazily) {
        s.triedLazily = true;
        std::string error = Font::Initialize();
        if (!error.empty()) Log::Error("[ui2d] " + error + "; texts are not drawn");
    }
    return s.face != nullptr;
}

}  // namespace

std::string Font::Initialize(const std::string& requested) {
    auto& s = S();
    Shutdown();
    s.triedLazily = true;
    std::string file = requested;
    int faceIndex = 0;
    if (file.empty()) {
        if (const char* env = std::getenv("COURTHERO_FONT"); env && *env) file = env;
    }
    if (file.empty()) file = FindCjkFont(faceIndex);
    if (file.empty())
        return "No font with Chinese characters found; install fonts-wqy-microhei or set COURTHERO_FONT";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "Font file " + file + " does not exist";
    if (FT_Init_FreeType(&s.library) != 0) {
        s.library = nullptr;
        return "FreeType could not start";
    }
    if (FT_New_Face(s.library, file.c_str(), faceIndex, &s.face) != 0) {
        s.face = nullptr;
        Shutdown();
        return "Font file " + file + " cannot be read as a font";
    }
    if (FT_Get_Char_Index(s.face, 0x4E2D) == 0)
        Log::Warning("[ui2d] Font " + file + " has no Chinese characters; they show as boxes");
    s.path = file;
    Log::Info("[ui2d] Font " + file);
    return {};
}

bool Font::ready() {
    return S().face != nullptr;
}
const std::string& Font::path() {
    return S().path;
}

bool Font::HasGlyph(char32_t codepoint) {
    if (!EnsureFont()) return false;
    return FT_Get_Char_Index(S().face, codepoint) != 0;
}

void Font::Shutdown() {
    auto& s = S();
    s.pages.clear();
    s.shelves.clear();
    s.glyphs.clear();
    ++s.generation;
    if (s.face) FT_Done_Face(s.face);
    if (s.library) FT_Done_FreeType(s.library);
    s.face = nullptr;
    s.library = nullptr;
    s.currentSize = 0;
    s.path.clear();
}

const Glyph* Font::GetGlyph(char32_t c, int pixelSize) {
    if (!EnsureFont()) return nullptr;
    auto& s = S();
    pixelSize = std::clamp(pixelSize, 1, 256);
    if (auto it = s.glyphs.find(Key(c, pixelSize)); it != s.glyphs.end()) return &it->second;
    if (!SetSize(pixelSize)) return nullptr;
    Glyph g;
    if (FT_Load_Char(s.face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
        FT_GlyphSlot slot = s.face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.bearing = {slot->bitmap_left, slot->bitmap_top};
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        int page = 0, x = 0, y = 0;
        if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY && w < kPageSize - 2 * kPadding &&
            h < kPageSize - 2 * kPadding) {
            if (Allocate(w, h, page, x, y)) {
                Image& img = *s.pages[static_cast<std::size_t>(page)];
                for (int row = 0; row < h; ++row) {
                    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                    for (int col = 0; col < w; ++col) img.pixel(x + col, y + row)[3] = src[col];
                }
                img.Touch();
                g.page = &img;
                g.size = {w, h};
                const glm::vec2 pageSize(img.width, img.height);
                g.uvMin = glm::vec2(x, y) / pageSize;
                g.uvMax = glm::vec2(x + w, y + h) / pageSize;
            }
        }
    }
    return &s.glyphs.emplace(Key(c, pixelSize), g).first->second;
}

FontMetrics Font::Metrics(int pixelSize) {
    FontMetrics m;
    if (!EnsureFont() || !SetSize(std::clamp(pixelSize, 1, 256))) return m;
    const auto& sm = S().face->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    m.descender = -static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    return m;
}

std::uint64_t Font::generation() {
    return S().generation;
}
const std::vector<std::unique_ptr<Image>>& Font::pages() {
    return S().pages;
}

}  // namespace engine::ui2d
