#include "engine/ui2d/Font.h"

#include <ft2build.h>
#include <hb.h>

#include <fontconfig/fontconfig.h>
#include <hb-ft.h>
#include <unicode/uchar.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/ui2d/FontFaces.h"

namespace engine::ui2d {
namespace {

constexpr int kPadding = 1;  // keeps neighbours out of linear filtering

// A page's skyline: from `x` on, for `width` pixels, every row from `y` down is free.
struct Span {
    int x = 0, y = 0, width = 0;
};

struct Face {
    FT_Face ft = nullptr;
    hb_font_t* tables = nullptr;  // HarfBuzz's reading of the font's own tables
    hb_font_t* hb = nullptr;      // the same, with advances from the glyph cache (see Advance)
    int id = 0;
    std::string file;
    int index = 0;
    int currentSize = 0;
    int shapingSize = 0;
    // Bitmap-only faces (colour emoji) come in fixed sizes: the one chosen, scaled to the size asked.
    int strikeSize = 0;
    bool color = false;
};

struct FontState {
    FT_Library library = nullptr;
    FcConfig* fontconfig = nullptr;
    std::vector<Face> faces;  // 0 is the typeface
    std::string path;
    bool triedLazily = false;
    std::uint64_t generation = 1;
    std::vector<std::unique_ptr<Image>> pages;
    std::vector<std::vector<Span>> skylines;  // per page; empty: the page is clear
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    // Fontconfig's answer per code point (and wish for colour): a face, or -1 for none.
    std::unordered_map<std::uint64_t, int> fallbackFor;

    // The libraries' objects go with the state, at Shutdown or at the program's end.
    void Release() {
        for (Face& f : faces) {
            hb_font_destroy(f.hb);
            hb_font_destroy(f.tables);
            FT_Done_Face(f.ft);
        }
        faces.clear();
        if (library) FT_Done_FreeType(library);
        if (fontconfig) FcConfigDestroy(fontconfig);
        library = nullptr;
        fontconfig = nullptr;
    }
    ~FontState() { Release(); }
};

FontState& S() {
    static FontState s;
    return s;
}

std::uint64_t GlyphKey(int face, std::uint32_t glyph, int size) {
    return (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(size) << 24) | glyph;
}

// Asks fontconfig for a face that covers Chinese; checks the coverage itself, because fontconfig
// returns its best match even when nothing on the system has a single Chinese glyph.
std::string FindCjkFont(FcConfig* config, int& faceIndex) {
    std::string found;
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
    return found;
}

hb_font_funcs_t* AdvanceFuncs();

// Opens a face and its HarfBuzz font; -1 when the file is no font FreeType reads.
int OpenFace(const std::string& file, int index) {
    auto& s = S();
    for (std::size_t i = 0; i < s.faces.size(); ++i)
        if (s.faces[i].file == file && s.faces[i].index == index) return static_cast<int>(i);
    Face face;
    if (FT_New_Face(s.library, file.c_str(), index, &face.ft) != 0) return -1;
    face.file = file;
    face.index = index;
    face.color = FT_HAS_COLOR(face.ft);
    if (!FT_IS_SCALABLE(face.ft) && face.ft->num_fixed_sizes > 0) {
        // The largest strike, scaled down, looks best at every size the game uses.
        int best = 0;
        for (int i = 1; i < face.ft->num_fixed_sizes; ++i)
            if (face.ft->available_sizes[i].y_ppem > face.ft->available_sizes[best].y_ppem) best = i;
        FT_Select_Size(face.ft, best);
        face.strikeSize = static_cast<int>(face.ft->available_sizes[best].y_ppem / 64);
    }
    hb_face_t* hbFace = hb_ft_face_create_referenced(face.ft);
    face.tables = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    face.id = static_cast<int>(s.faces.size());
    face.hb = hb_font_create_sub_font(face.tables);
    // The face's index, not a pointer: the list of faces grows.
    hb_font_set_funcs(face.hb, AdvanceFuncs(), reinterpret_cast<void*>(static_cast<std::intptr_t>(face.id)),
                      nullptr);
    s.faces.push_back(face);
    return static_cast<int>(s.faces.size()) - 1;
}

const Glyph* LoadGlyph(int faceIndex, std::uint32_t glyph, int pixelSize);

// Shaping takes each glyph's advance from the glyph cache: the hinted advance the glyph is drawn
// with (so texts keep the widths they always had), measured once per glyph and size, where asking
// FreeType would run the hinter again for every glyph of every layout. Kerning and the rest come
// from the font's tables.
hb_position_t Advance(hb_font_t* font, void* faceId, hb_codepoint_t glyph, void*) {
    unsigned ppem = 0, unused = 0;
    hb_font_get_ppem(font, &ppem, &unused);
    const Glyph* g =
        LoadGlyph(static_cast<int>(reinterpret_cast<std::intptr_t>(faceId)), glyph, static_cast<int>(ppem));
    return g ? static_cast<hb_position_t>(std::lround(g->advance * 64.0f)) : 0;
}

hb_font_funcs_t* AdvanceFuncs() {
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(f, Advance, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

bool FaceHas(int face, char32_t c) {
    return FT_Get_Char_Index(S().faces[static_cast<std::size_t>(face)].ft, c) != 0;
}

// The font fontconfig ranks first among those that really have the code point (a colour one when
// asked, when there is one); opened and kept. -1 when none has it.
int FindFallback(char32_t c, bool wantColor) {
    auto& s = S();
    const std::uint64_t key = static_cast<std::uint64_t>(c) | (wantColor ? 1ULL << 32 : 0);
    if (auto it = s.fallbackFor.find(key); it != s.fallbackFor.end()) return it->second;
    int found = -1;
    if (s.fontconfig) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, c);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        if (wantColor) FcPatternAddBool(pattern, FC_COLOR, FcTrue);
        FcConfigSubstitute(s.fontconfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcFontSet* sorted = FcFontSort(s.fontconfig, pattern, FcFalse, nullptr, &result);
        for (int pass = 0; sorted && pass < 2 && found < 0; ++pass) {
            for (int i = 0; i < sorted->nfont && found < 0; ++i) {
                FcPattern* font = sorted->fonts[i];
                FcCharSet* charset = nullptr;
                FcChar8* file = nullptr;
                FcBool color = FcFalse;
                int index = 0;
                if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
                    !FcCharSetHasChar(charset, c) ||
                    FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                FcPatternGetBool(font, FC_COLOR, 0, &color);
                if (wantColor && pass == 0 && !color) continue;
                FcPatternGetInteger(font, FC_INDEX, 0, &index);
                const std::size_t open = s.faces.size();
                found = OpenFace(reinterpret_cast<const char*>(file), index);
                if (s.faces.size() > open) Log::Info("[ui2d] Fallback font " + s.faces.back().file);
                if (found >= 0 && !FaceHas(found, c)) found = -1;
            }
            if (!wantColor) break;
        }
        if (sorted) FcFontSetDestroy(sorted);
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
    }
    s.fallbackFor.emplace(key, found);
    return found;
}

bool WantsEmoji(std::u32string_view grapheme) {
    const auto base = static_cast<UChar32>(grapheme.front());
    if (grapheme.find(U'\uFE0E') != std::u32string_view::npos) return false;  // asked for as text
    if (u_hasBinaryProperty(base, UCHAR_EMOJI_PRESENTATION)) return true;
    return u_hasBinaryProperty(base, UCHAR_EMOJI) && grapheme.find(U'\uFE0F') != std::u32string_view::npos;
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
    for (auto& skyline : s.skylines) skyline.clear();
    s.glyphs.clear();
    ++s.generation;
}

// Places a w×h box as high as it goes on a page's skyline (then as far left), keeping a pixel
// clear after it both ways; false when it fits nowhere. Letters of many sizes pack far tighter
// this way than on shelves of the first letter's height.
bool PlaceOnSkyline(std::vector<Span>& sky, int pageWidth, int pageHeight, int w, int h, int& x, int& y) {
    if (sky.empty()) sky.push_back({kPadding, kPadding, pageWidth - kPadding});
    const int bw = w + kPadding, bh = h + kPadding;
    std::size_t best = sky.size();
    int bestY = pageHeight;
    for (std::size_t i = 0; i < sky.size(); ++i) {
        if (sky[i].x + bw > pageWidth) break;
        int top = 0, left = bw;
        for (std::size_t j = i; left > 0 && j < sky.size(); ++j) {
            top = std::max(top, sky[j].y);
            left -= sky[j].width;
        }
        if (left > 0 || top + bh > pageHeight) continue;
        if (top < bestY) bestY = top, best = i;
    }
    if (best == sky.size()) return false;
    x = sky[best].x;
    y = bestY;
    const int end = x + bw;
    std::size_t i = best;
    while (i < sky.size() && sky[i].x < end) {
        const int spanEnd = sky[i].x + sky[i].width;
        if (spanEnd <= end) {
            sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            sky[i].width = spanEnd - end;
            sky[i].x = end;
            break;
        }
    }
    sky.insert(sky.begin() + static_cast<std::ptrdiff_t>(best), Span{x, y + bh, bw});
    for (std::size_t k = 0; k + 1 < sky.size();) {
        if (sky[k].y == sky[k + 1].y) {
            sky[k].width += sky[k + 1].width;
            sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        } else {
            ++k;
        }
    }
    return true;
}

// Finds room for a w×h bitmap on some page, opening pages as needed.
bool Allocate(int w, int h, int& page, int& x, int& y) {
    auto& s = S();
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (std::size_t p = 0; p < s.pages.size(); ++p) {
            if (PlaceOnSkyline(s.skylines[p], s.pages[p]->width, s.pages[p]->height, w, h, x, y)) {
                page = static_cast<int>(p);
                return true;
            }
        }
        if (static_cast<int>(s.pages.size()) < Font::kMaxPages) {
            const int size = s.pages.empty() ? Font::kFirstPageSize : Font::kPageSize;
            s.pages.push_back(std::make_unique<Image>(size, size, 0xFFFFFF00u));
            s.skylines.emplace_back();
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

bool SetSize(Face& face, int pixelSize) {
    if (face.strikeSize > 0 || face.currentSize == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(face.ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    face.currentSize = pixelSize;
    return true;
}

bool EnsureFont() {
    auto& s = S();
    if (!s.faces.empty()) return true;
    if (!s.triedLazily) {
        s.triedLazily = true;
        if (std::string error; !Font::Initialize("", &error))
            Log::Error("[ui2d] " + error + "; texts are not drawn");
    }
    return !s.faces.empty();
}

// A colour bitmap (premultiplied BGRA) into the atlas as straight RGBA, scaled by box filtering
// from its strike to the size asked.
void CopyColour(const FT_Bitmap& bm, Image& img, int x, int y, int w, int h) {
    const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
    for (int row = 0; row < h; ++row) {
        const int y0 = row * sh / h, y1 = std::max(y0 + 1, (row + 1) * sh / h);
        for (int col = 0; col < w; ++col) {
            const int x0 = col * sw / w, x1 = std::max(x0 + 1, (col + 1) * sw / w);
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++n) {
                    const unsigned char* p = bm.buffer + static_cast<std::ptrdiff_t>(sy) * bm.pitch + sx * 4;
                    for (int k = 0; k < 4; ++k) sum[k] += p[k];
                }
            std::uint8_t* out = img.pixel(x + col, y + row);
            const unsigned a = sum[3] / n;
            out[3] = static_cast<std::uint8_t>(a);
            for (int k = 0; k < 3; ++k)  // BGR, premultiplied, to RGB, straight
                out[2 - k] = static_cast<std::uint8_t>(a ? std::min(255u, sum[k] * 255u / (a * n)) : 0u);
        }
    }
}

const Glyph* LoadGlyph(int faceIndex, std::uint32_t glyph, int pixelSize) {
    auto& s = S();
    if (faceIndex < 0 || faceIndex >= static_cast<int>(s.faces.size())) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 256);
    const std::uint64_t key = GlyphKey(faceIndex, glyph, pixelSize);
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return &it->second;
    Face& face = s.faces[static_cast<std::size_t>(faceIndex)];
    if (!SetSize(face, pixelSize)) return nullptr;
    Glyph g;
    const FT_Int32 flags =
        face.color ? FT_LOAD_RENDER | FT_LOAD_COLOR : FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Glyph(face.ft, glyph, flags) == 0) {
        FT_GlyphSlot slot = face.ft->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const float scale = face.strikeSize > 0 ? static_cast<float>(pixelSize) / face.strikeSize : 1.0f;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f * scale;
        g.bearing = {static_cast<int>(std::lround(slot->bitmap_left * scale)),
                     static_cast<int>(std::lround(slot->bitmap_top * scale))};
        const bool colour = bm.pixel_mode == FT_PIXEL_MODE_BGRA;
        int w = static_cast<int>(std::lround(bm.width * scale)),
            h = static_cast<int>(std::lround(bm.rows * scale));
        int page = 0, x = 0, y = 0;
        if (w > 0 && h > 0 && (bm.pixel_mode == FT_PIXEL_MODE_GRAY || colour) &&
            w < Font::kPageSize - 2 * kPadding && h < Font::kPageSize - 2 * kPadding &&
            Allocate(w, h, page, x, y)) {
            Image& img = *s.pages[static_cast<std::size_t>(page)];
            if (colour) {
                CopyColour(bm, img, x, y, w, h);
            } else {
                for (int row = 0; row < h; ++row) {
                    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                    for (int col = 0; col < w; ++col) img.pixel(x + col, y + row)[3] = src[col];
                }
            }
            img.Touch();
            g.page = &img;
            g.color = colour;
            g.size = {w, h};
            const glm::vec2 pageSize(img.width, img.height);
            g.uvMin = glm::vec2(x, y) / pageSize;
            g.uvMax = glm::vec2(x + w, y + h) / pageSize;
        }
    }
    return &s.glyphs.emplace(key, g).first->second;
}

// The alpha of a picture's pixels at a point between their centres, nothing outside it.
float SampleAlpha(const Image& img, int x0, int y0, int w, int h, float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    auto at = [&](int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= w || cy >= h) return 0.0f;
        return img.pixel(x0 + cx, y0 + cy)[3] / 255.0f;
    };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// The glyph's outline at a radius in pixels: the cover of eight copies pushed out to the sides and
// corners, blended over each other, as drawing them one by one would give, baked into one glyph
// so a headline's outline costs one quad a letter instead of eight.
const Glyph* LoadOutline(int faceIndex, std::uint32_t glyph, int pixelSize, float radius) {
    const Glyph* base = LoadGlyph(faceIndex, glyph, pixelSize);
    if (!base || !base->page) return base;
    auto& s = S();
    const int eighths = std::clamp(static_cast<int>(std::lround(radius * 8.0f)), 1, 255);
    const std::uint64_t key = GlyphKey(faceIndex, glyph, std::clamp(pixelSize, 1, 256)) |
                              (static_cast<std::uint64_t>(eighths) << 56);
    if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return &it->second;
    const float r = static_cast<float>(eighths) / 8.0f;
    const int pad = static_cast<int>(std::ceil(r)) + 1;
    const Glyph source = *base;  // the atlas may be refilled while room is found
    const std::uint64_t generation = s.generation;
    Glyph g = source;
    g.page = nullptr;
    g.color = false;
    const int w = source.size.x + 2 * pad, h = source.size.y + 2 * pad;
    int page = 0, x = 0, y = 0;
    if (w < Font::kPageSize - 2 * kPadding && h < Font::kPageSize - 2 * kPadding &&
        Allocate(w, h, page, x, y)) {
        if (generation != s.generation) return LoadOutline(faceIndex, glyph, pixelSize, radius);
        const Image& from = *source.page;
        const int sx = static_cast<int>(std::lround(source.uvMin.x * from.width));
        const int sy = static_cast<int>(std::lround(source.uvMin.y * from.height));
        const glm::vec2 offsets[8] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {r, r}, {-r, r}, {r, -r}, {-r, -r}};
        Image& img = *s.pages[static_cast<std::size_t>(page)];
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                float clear = 1.0f;
                for (const glm::vec2& o : offsets)
                    clear *= 1.0f - SampleAlpha(from, sx, sy, source.size.x, source.size.y,
                                                static_cast<float>(col - pad) - o.x,
                                                static_cast<float>(row - pad) - o.y);
                std::uint8_t* out = img.pixel(x + col, y + row);
                out[0] = out[1] = out[2] = 255;
                out[3] = static_cast<std::uint8_t>(std::lround((1.0f - clear) * 255.0f));
            }
        }
        img.Touch();
        g.page = &img;
        g.size = {w, h};
        g.bearing = source.bearing + glm::ivec2(-pad, pad);
        const glm::vec2 pageSize(img.width, img.height);
        g.uvMin = glm::vec2(x, y) / pageSize;
        g.uvMax = glm::vec2(x + w, y + h) / pageSize;
    }
    return &s.glyphs.emplace(key, g).first->second;
}

}  // namespace

namespace font_faces {

bool Invisible(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    return u_isUWhiteSpace(cp) || u_iscntrl(cp) ||
           u_hasBinaryProperty(cp, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

int FaceFor(std::u32string_view grapheme) {
    if (grapheme.empty() || !EnsureFont()) return -1;
    auto& s = S();
    const char32_t base = grapheme.front();
    const int count = static_cast<int>(s.faces.size());
    if (WantsEmoji(grapheme)) {
        for (int f = 0; f < count; ++f)
            if (s.faces[static_cast<std::size_t>(f)].color && FaceHas(f, base)) return f;
        if (int f = FindFallback(base, true); f >= 0) return f;
    }
    auto hasAll = [&](int f) {
        for (char32_t c : grapheme)
            if (!Invisible(c) && !FaceHas(f, c)) return false;
        return FaceHas(f, base) || Invisible(base);
    };
    for (int f = 0; f < count; ++f)
        if (hasAll(f)) return f;
    if (Invisible(base)) return 0;
    if (int f = FindFallback(base, false); f >= 0) return f;
    for (int f = 0; f < count; ++f)
        if (FaceHas(f, base)) return f;
    return -1;
}

hb_font_t* ShapingFont(int face, int pixelSize) {
    if (!EnsureFont() || face < 0 || face >= static_cast<int>(S().faces.size())) return nullptr;
    Face& f = S().faces[static_cast<std::size_t>(face)];
    pixelSize = std::clamp(pixelSize, 1, 256);
    if (f.shapingSize != pixelSize) {
        // Positions in 1/64 pixel at this size; the advance callback reads the size from the ppem.
        for (hb_font_t* font : {f.tables, f.hb}) {
            hb_font_set_scale(font, pixelSize * 64, pixelSize * 64);
            hb_font_set_ppem(font, static_cast<unsigned>(pixelSize), static_cast<unsigned>(pixelSize));
        }
        f.shapingSize = pixelSize;
    }
    return f.hb;
}

const Glyph* GlyphById(int face, std::uint32_t glyph, int pixelSize) {
    if (!EnsureFont() || face < 0 || face >= static_cast<int>(S().faces.size())) return nullptr;
    return LoadGlyph(face, glyph, pixelSize);
}

const Glyph* OutlineById(int face, std::uint32_t glyph, int pixelSize, float radius) {
    if (!EnsureFont() || face < 0 || face >= static_cast<int>(S().faces.size())) return nullptr;
    return LoadOutline(face, glyph, pixelSize, radius);
}

}  // namespace font_faces

bool Font::Initialize(const std::string& requested, std::string* error) {
    const auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto& s = S();
    Shutdown();
    s.triedLazily = true;
    s.fontconfig = FcInitLoadConfigAndFonts();
    std::string file = requested;
    int faceIndex = 0;
    if (file.empty()) {
        if (const char* env = std::getenv("COURTHERO_FONT"); env && *env) file = env;
    }
    if (file.empty()) file = FindCjkFont(s.fontconfig, faceIndex);
    if (file.empty())
        return fail(
            "No font with Chinese characters found; install fonts-wqy-microhei or set COURTHERO_FONT");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("Font file " + file + " does not exist");
    if (FT_Init_FreeType(&s.library) != 0) {
        s.library = nullptr;
        return fail("FreeType could not start");
    }
    if (OpenFace(file, faceIndex) != 0) {
        Shutdown();
        return fail("Font file " + file + " cannot be read as a font");
    }
    if (!FaceHas(0, 0x4E2D))
        Log::Warning("[ui2d] Font " + file + " has no Chinese characters; they show as boxes");
    s.path = file;
    Log::Info("[ui2d] Font " + file);
    return true;
}

bool Font::ready() {
    return !S().faces.empty();
}
const std::string& Font::path() {
    return S().path;
}

bool Font::HasGlyph(char32_t codepoint) {
    if (!EnsureFont()) return false;
    const char32_t one[1] = {codepoint};
    const int face = font_faces::FaceFor(std::u32string_view(one, 1));
    return face >= 0 && FaceHas(face, codepoint);
}

std::vector<char32_t> Font::MissingCodepoints(std::u32string_view text) {
    std::vector<char32_t> missing;
    for (char32_t c : text)
        if (!font_faces::Invisible(c) && !HasGlyph(c)) missing.push_back(c);
    return missing;
}

std::vector<std::string> Font::FacePaths() {
    std::vector<std::string> out;
    for (const Face& f : S().faces) out.push_back(f.file);
    return out;
}

void Font::Shutdown() {
    auto& s = S();
    s.pages.clear();
    s.skylines.clear();
    s.glyphs.clear();
    s.fallbackFor.clear();
    ++s.generation;
    s.Release();
    s.path.clear();
}

const Glyph* Font::GetGlyph(char32_t c, int pixelSize) {
    if (!EnsureFont()) return nullptr;
    const char32_t one[1] = {c};
    int face = font_faces::FaceFor(std::u32string_view(one, 1));
    if (face < 0) face = 0;
    return LoadGlyph(face, FT_Get_Char_Index(S().faces[static_cast<std::size_t>(face)].ft, c), pixelSize);
}

FontMetrics Font::Metrics(int pixelSize) {
    FontMetrics m;
    if (!EnsureFont()) return m;
    Face& face = S().faces.front();
    if (!SetSize(face, std::clamp(pixelSize, 1, 256))) return m;
    const auto& sm = face.ft->size->metrics;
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
