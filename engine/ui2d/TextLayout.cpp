/*
 * Turns a text into positioned glyphs, paragraph by paragraph. LayOutText picks a face for each
 * grapheme, AnalyseBidi finds the directions, and ItemizeAndShape shapes the whole paragraph once.
 * BreakLines then cuts it by the shaped advances, and PlaceLine picks each line's glyphs out of
 * the runs in visual order. Indices inside a paragraph count code points from its start; the
 * paragraph's offset is added only on output. The HarfBuzz buffer and both ICU objects are shared,
 * so one paragraph must be finished before the next is analysed.
 */
#include "engine/ui2d/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <memory>
#include <string>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include "engine/ui2d/Font.h"
#include "engine/ui2d/FontFaces.h"
#include "engine/ui2d/LineBreaks.h"

namespace engine::ui2d {
namespace {

struct Shaped {
    std::uint32_t glyph = 0;
    float advance = 0.0f, dx = 0.0f, dy = 0.0f;  // pixels
    int cluster = 0;                             // in the paragraph
};

// A stretch of one face, one script and one direction: what HarfBuzz shapes in one go.
struct Run {
    // Code points of the paragraph, end excluded.
    int start = 0, end = 0;
    int face = 0;
    // Even is left to right, odd right to left.
    UBiDiLevel level = 0;
    UScriptCode script = USCRIPT_COMMON;
    std::vector<Shaped> glyphs;  // in HarfBuzz's order: visual, so right to left ones come reversed
};

struct BidiDeleter {
    void operator()(UBiDi* b) const { ubidi_close(b); }
};

// Made once and reused: shaping and reordering run on the main thread only.
hb_buffer_t* ShapingBuffer() {
    static std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                             hb_buffer_destroy);
    return buffer.get();
}
UBiDi* ParagraphBidi() {
    static std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_open());
    return bidi.get();
}
// Kept apart from the paragraph's object because ubidi_setLine fills it from that one, which must
// stay as it was analysed until the last line is placed.
UBiDi* LineBidi() {
    static std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_open());
    return bidi.get();
}

bool IsBlank(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// One such code point is enough to send the paragraph through ICU; without any, the analysis is
// skipped.
bool OpensRightToLeft(char32_t c) {
    switch (u_charDirection(static_cast<UChar32>(c))) {
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
        case U_RIGHT_TO_LEFT_EMBEDDING:
        case U_RIGHT_TO_LEFT_OVERRIDE:
        case U_RIGHT_TO_LEFT_ISOLATE:
        case U_ARABIC_NUMBER:
            return true;
        default:
            return false;
    }
}

// The paragraph's bidirectional levels per code point, or none when it is all left to right.
struct Bidi {
    bool active = false;
    std::u16string units;
    std::vector<int> unitOf;  // code point -> UTF-16 offset, one more for the end
    std::vector<UBiDiLevel> levels;

    // The way back from a UTF-16 offset. For an "a", an emoji and a "b", unitOf is 0, 1, 3, 4, so
    // unit 3 gives code point 2.
    int CodepointAt(int unit) const {
        return static_cast<int>(std::lower_bound(unitOf.begin(), unitOf.end(), unit) - unitOf.begin());
    }
};

Bidi AnalyseBidi(std::u32string_view para) {
    Bidi b;
    if (std::none_of(para.begin(), para.end(), OpensRightToLeft)) return b;
    for (char32_t c : para) {
        b.unitOf.push_back(static_cast<int>(b.units.size()));
        if (c > 0xFFFF) {
            b.units.push_back(static_cast<char16_t>(U16_LEAD(c)));
            b.units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            b.units.push_back(static_cast<char16_t>(c));
        }
    }
    // The extra entry lets a range that ends with the paragraph be converted like any other.
    b.unitOf.push_back(static_cast<int>(b.units.size()));
    UErrorCode status = U_ZERO_ERROR;
    // The first strong character sets the paragraph's base direction, left to right if there is
    // none.
    ubidi_setPara(ParagraphBidi(), reinterpret_cast<const UChar*>(b.units.data()),
                  static_cast<int32_t>(b.units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* levels = U_SUCCESS(status) ? ubidi_getLevels(ParagraphBidi(), &status) : nullptr;
    // If ICU fails, the paragraph is laid out as plain left to right text.
    if (!levels || U_FAILURE(status)) return Bidi{};
    // Both halves of a surrogate pair belong to one code point, so the level of its first unit is
    // enough.
    for (std::size_t i = 0; i < para.size(); ++i) b.levels.push_back(levels[b.unitOf[i]]);
    b.active = true;
    return b;
}

// Cuts the paragraph wherever the face, the level or the script changes, then shapes each piece.
// The runs come back in the order of the text, whatever their direction.
std::vector<Run> ItemizeAndShape(std::u32string_view para, const std::vector<int>& faces, const Bidi& bidi,
                                 int px) {
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(para.size()); ++i) {
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script =
            uscript_getScript(static_cast<UChar32>(para[static_cast<std::size_t>(i)]), &status);
        // Blanks, punctuation and combining marks have no script of their own. They join the run
        // before them instead of splitting a word from its neighbours.
        const bool neutral = U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
        const UBiDiLevel level = bidi.active ? bidi.levels[static_cast<std::size_t>(i)] : 0;
        const int face = faces[static_cast<std::size_t>(i)];
        if (!runs.empty()) {
            Run& r = runs.back();
            const bool sameScript = neutral || r.script == USCRIPT_COMMON || r.script == script;
            if (r.face == face && r.level == level && sameScript) {
                // A run that began with neutral characters takes the first real script it meets:
                // in "(ab)" the bracket opens a common run, "a" makes it Latin, and all four code
                // points stay together.
                if (!neutral) r.script = script;
                r.end = i + 1;
                continue;
            }
        }
        runs.push_back({i, i + 1, face, level, neutral ? USCRIPT_COMMON : script, {}});
    }
    hb_buffer_t* buffer = ShapingBuffer();
    for (Run& r : runs) {
        hb_font_t* font = font_faces::ShapingFont(r.face, px);
        // A run without a font keeps no glyphs, so it takes no width and draws nothing.
        if (!font) continue;
        hb_buffer_clear_contents(buffer);
        // HarfBuzz gets the whole paragraph with the run marked inside it. It can then see the
        // letters around the run, which matters for Arabic joining, and its cluster values are
        // paragraph indices.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(para.data()),
                            static_cast<int>(para.size()), static_cast<unsigned>(r.start), r.end - r.start);
        hb_buffer_set_direction(buffer, (r.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        if (r.script != USCRIPT_COMMON)
            hb_buffer_set_script(buffer, hb_script_from_string(uscript_getShortName(r.script), -1));
        // Fills in only what is still unset, such as the script of a run made of neutral
        // characters alone.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        r.glyphs.reserve(count);
        for (unsigned g = 0; g < count; ++g)
            r.glyphs.push_back({info[g].codepoint, pos[g].x_advance / 64.0f, pos[g].x_offset / 64.0f,
                                pos[g].y_offset / 64.0f, static_cast<int>(info[g].cluster)});
    }
    return runs;
}

// Greedy lines: as much as fits, broken at the last place the line breaker allows; what alone is
// wider than the line parts where ICU alone would part it (a number from its unit), else between
// graphemes.
std::vector<std::pair<int, int>> BreakLines(std::u32string_view para, const std::vector<float>& advance,
                                            const std::vector<int>& graphemes, float widthPx) {
    const int n = static_cast<int>(para.size());
    // Without a width limit the paragraph stays one line.
    if (widthPx < 0.0f) return {{0, n}};
    // 2: the line may break here; 1: only if nothing else on the line may.
    std::vector<char> canBreak(static_cast<std::size_t>(n) + 1, 0);
    std::vector<char> graphemeStart(static_cast<std::size_t>(n) + 1, 0);
    for (const LineBreak& b : LineBreakOpportunities(para))
        canBreak[static_cast<std::size_t>(b.at)] = b.unit ? 1 : 2;
    for (int at : graphemes) graphemeStart[static_cast<std::size_t>(at)] = 1;
    graphemeStart[static_cast<std::size_t>(n)] = 1;
    std::vector<std::pair<int, int>> lines;
    int start = 0;
    while (start < n) {
        float x = 0.0f;
        int lastBreak = -1, lastLooseBreak = -1, end = n;
        for (int i = start; i < n; ++i) {
            // A break at i means the next line would start with i, so a break at the line's own
            // start is no use and is left out.
            if (i > start && canBreak[static_cast<std::size_t>(i)] == 2) lastBreak = i;
            if (i > start && canBreak[static_cast<std::size_t>(i)] == 1) lastLooseBreak = i;
            // Blanks at the end of a line may hang past it; they are not drawn.
            if (widthPx >= 0.0f && i > start && !IsBlank(para[static_cast<std::size_t>(i)]) &&
                x + advance[static_cast<std::size_t>(i)] > widthPx + 0.01f) {
                if (lastBreak > start) {
                    end = lastBreak;
                } else if (lastLooseBreak > start) {
                    end = lastLooseBreak;
                } else {
                    // No break is allowed on this line, so it is cut at the nearest grapheme start
                    // at or before i.
                    end = i;
                    while (end > start && !graphemeStart[static_cast<std::size_t>(end)]) --end;
                    // Even the first grapheme is too wide. It is taken whole, since an empty line
                    // would leave start where it is and the outer loop would never end.
                    if (end == start) {
                        end = i + 1;
                        while (end < n && !graphemeStart[static_cast<std::size_t>(end)]) ++end;
                    }
                }
                break;
            }
            x += advance[static_cast<std::size_t>(i)];
        }
        lines.emplace_back(start, end);
        start = end;
    }
    // An empty paragraph still makes one line, so a blank line keeps its height.
    if (lines.empty()) lines.emplace_back(0, 0);
    return lines;
}

// Appends one line's glyphs, left to right: the runs in their visual order, each run's glyphs as
// HarfBuzz ordered them.
float PlaceLine(const std::vector<Run>& runs, const Bidi& bidi, int from, int to, int offset, int line,
                float baseline, TextLines& out) {
    float pen = 0.0f;
    auto place = [&](const Run& r, int a, int b) {
        for (const Shaped& g : r.glyphs) {
            // A run may reach over several lines, so glyphs are picked by cluster: only those from
            // a up to, but not including, b belong here.
            if (g.cluster < a || g.cluster >= b) continue;
            // HarfBuzz's y offsets point up while the pen's y grows downwards, hence the minus.
            out.glyphs.push_back({r.face, g.glyph, {pen + g.dx, baseline - g.dy}, line, offset + g.cluster});
            pen += g.advance;
        }
    };
    auto placeRange = [&](int a, int b, bool rtl) {
        if (!rtl) {
            for (const Run& r : runs)
                if (r.end > a && r.start < b) place(r, a, b);
        } else {
            // One right-to-left stretch can hold several runs, split by face or script. They are
            // stored in text order, so the last one stands leftmost and must be placed first.
            for (auto r = runs.rbegin(); r != runs.rend(); ++r)
                if (r->end > a && r->start < b) place(*r, a, b);
        }
    };
    if (!bidi.active) {
        placeRange(from, to, false);
        return pen;
    }
    UErrorCode status = U_ZERO_ERROR;
    // ICU counts in UTF-16 units, and the visual runs it returns start from the line, not the
    // paragraph. That is why unitFrom is added before converting back.
    const int unitFrom = bidi.unitOf[static_cast<std::size_t>(from)];
    ubidi_setLine(ParagraphBidi(), unitFrom, bidi.unitOf[static_cast<std::size_t>(to)], LineBidi(), &status);
    const int32_t count = U_SUCCESS(status) ? ubidi_countRuns(LineBidi(), &status) : 0;
    // Falls back to the order of the text rather than losing the line.
    if (U_FAILURE(status)) {
        placeRange(from, to, false);
        return pen;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t start = 0, length = 0;
        const UBiDiDirection dir = ubidi_getVisualRun(LineBidi(), i, &start, &length);
        placeRange(bidi.CodepointAt(unitFrom + start), bidi.CodepointAt(unitFrom + start + length),
                   dir == UBIDI_RTL);
    }
    return pen;
}

}  // namespace

TextLines LayOutText(std::u32string_view text, int pixelSize, float widthPx, float lineSpacing) {
    TextLines out;
    const FontMetrics m = Font::Metrics(pixelSize);
    out.ascender = m.ascender;
    out.descender = m.descender;
    out.lineStep = m.lineHeight * lineSpacing;
    int line = 0;
    std::size_t offset = 0;
    // The equals sign matters: an empty text, or the end after a final line feed, still gives a
    // paragraph and so a line. "a\n" makes two lines.
    while (offset <= text.size()) {
        std::size_t end = text.find(U'\n', offset);
        if (end == std::u32string_view::npos) end = text.size();
        // Controls (tabs, a carriage return before the line feed) take a blank's place.
        std::u32string para(text.substr(offset, end - offset));
        // Replaced one for one, so indices into para still match the text.
        for (char32_t& c : para)
            if (u_iscntrl(static_cast<UChar32>(c))) c = U' ';
        const int n = static_cast<int>(para.size());

        std::vector<int> faces(para.size(), 0);
        const std::vector<int> graphemes = GraphemeStarts(para);
        for (std::size_t g = 0; g < graphemes.size(); ++g) {
            const int a = graphemes[g], b = g + 1 < graphemes.size() ? graphemes[g + 1] : n;
            const std::u32string_view grapheme(para.data() + a, static_cast<std::size_t>(b - a));
            // Chosen for the whole grapheme, so a letter and its marks are shaped together in one
            // face.
            const int face = font_faces::FaceFor(grapheme);
            std::fill(faces.begin() + a, faces.begin() + b, std::max(face, 0));
            // A lone code point with a face counts as drawn. In a longer grapheme each visible
            // part is checked by itself, and with no face at all each visible part is missing.
            if (face < 0 || b - a > 1)
                for (char32_t c : grapheme)
                    if (!font_faces::Invisible(c) && (face < 0 || !Font::HasGlyph(c)))
                        out.missing.push_back(c);
        }
        const Bidi bidi = AnalyseBidi(para);
        const std::vector<Run> runs = ItemizeAndShape(para, faces, bidi, pixelSize);
        std::vector<float> advance(para.size(), 0.0f);
        // Widths are summed per cluster: an "fi" ligature puts its whole width on the "f" and
        // leaves the "i" at 0.
        for (const Run& r : runs)
            for (const Shaped& g : r.glyphs) advance[static_cast<std::size_t>(g.cluster)] += g.advance;

        for (auto [from, to] : BreakLines(para, advance, graphemes, widthPx)) {
            // Blanks at the end are neither placed nor measured, though the line still owns them
            // and the next one starts after them.
            int trimmed = to;
            while (trimmed > from && IsBlank(para[static_cast<std::size_t>(trimmed - 1)])) --trimmed;
            const float baseline = line * out.lineStep + out.ascender;
            out.widths.push_back(
                PlaceLine(runs, bidi, from, trimmed, static_cast<int>(offset), line, baseline, out));
            out.starts.push_back(static_cast<int>(offset) + from);
            ++line;
        }
        offset = end + 1;
    }
    float width = 0.0f;
    for (float w : out.widths) width = std::max(width, w);
    // Steps count only between lines: with ascender 18, descender 6 and step 24, three lines are
    // 24 + 48 = 72 high. There is at least one line, so the subtraction cannot wrap.
    out.block = {width,
                 out.ascender + out.descender + static_cast<float>(out.widths.size() - 1) * out.lineStep};
    return out;
}

}  // namespace engine::ui2d
