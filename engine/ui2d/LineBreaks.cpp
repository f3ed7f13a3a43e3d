#include "engine/ui2d/LineBreaks.h"

#include <algorithm>
#include <memory>
#include <string>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "engine/Log.h"

namespace engine::ui2d {
namespace {

struct BreakerDeleter {
    void operator()(UBreakIterator* b) const { ubrk_close(b); }
};
using Breaker = std::unique_ptr<UBreakIterator, BreakerDeleter>;

// Opening a breaker loads its rules; one of each kind serves the whole run (main thread only).
UBreakIterator* Shared(UBreakIteratorType type) {
    static Breaker line, character;
    Breaker& slot = type == UBRK_LINE ? line : character;
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        // Chinese rules: they tailor only Chinese and Japanese punctuation, so they suit every text.
        slot.reset(ubrk_open(type, "zh", nullptr, 0, &status));
        if (U_FAILURE(status)) {
            Log::Error(std::string("[ui2d] ICU's breaker would not open: ") + u_errorName(status));
            slot.reset();
        }
    }
    return slot.get();
}

// The text as UTF-16 for ICU, and where each code point starts in it (one more for the end).
struct Utf16 {
    std::u16string units;
    std::vector<int> start;
    explicit Utf16(std::u32string_view text) {
        units.reserve(text.size());
        start.reserve(text.size() + 1);
        for (char32_t c : text) {
            start.push_back(static_cast<int>(units.size()));
            if (c > 0xFFFF) {
                units.push_back(static_cast<char16_t>(U16_LEAD(c)));
                units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
            } else {
                units.push_back(static_cast<char16_t>(c));
            }
        }
        start.push_back(static_cast<int>(units.size()));
    }
    // The code point that starts at a unit offset (offsets ICU returns always fall on one).
    int CodepointAt(int unit) const {
        auto it = std::lower_bound(start.begin(), start.end(), unit);
        return static_cast<int>(it - start.begin());
    }
};

std::vector<int> Boundaries(UBreakIteratorType type, std::u32string_view text) {
    std::vector<int> out;
    UBreakIterator* breaker = Shared(type);
    const Utf16 u(text);
    UErrorCode status = U_ZERO_ERROR;
    if (breaker)
        ubrk_setText(breaker, reinterpret_cast<const UChar*>(u.units.data()),
                     static_cast<int32_t>(u.units.size()), &status);
    if (!breaker || U_FAILURE(status)) {
        // Without ICU every code point stands alone: lines still break, if less well.
        const int first = type == UBRK_LINE ? 1 : 0;
        for (int i = first; i < static_cast<int>(text.size()) + first; ++i) out.push_back(i);
        return out;
    }
    for (int32_t p = ubrk_first(breaker); p != UBRK_DONE; p = ubrk_next(breaker)) {
        if (type == UBRK_LINE && p == 0) continue;
        if (type == UBRK_CHARACTER && p == static_cast<int32_t>(u.units.size())) continue;
        out.push_back(u.CodepointAt(p));
    }
    // The breaker keeps no pointer into a text that is about to go away.
    ubrk_setText(breaker, nullptr, 0, &status);
    return out;
}

bool IsDigit(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK) == U_LB_NUMERIC;
}

// What may follow a number as its unit: a letter (Latin "km", Chinese "球", "颗") or the opening
// bracket of one, as in "100（球）".
bool CanBeUnit(char32_t c) {
    return u_isalpha(static_cast<UChar32>(c)) ||
           u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK) == U_LB_OPEN_PUNCTUATION;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == 0x00A0 || c == 0x3000;
}

}  // namespace

std::vector<LineBreak> LineBreakOpportunities(std::u32string_view text) {
    std::vector<LineBreak> out;
    if (text.empty()) return out;
    for (int at : Boundaries(UBRK_LINE, text)) {
        // A number keeps its unit: a break between digits (and at most one blank) and a unit.
        bool unit = false;
        if (at < static_cast<int>(text.size()) && CanBeUnit(text[static_cast<std::size_t>(at)])) {
            int before = at - 1;
            if (before > 0 && IsSpace(text[static_cast<std::size_t>(before)])) --before;
            unit = IsDigit(text[static_cast<std::size_t>(before)]);
        }
        out.push_back({at, unit});
    }
    return out;
}

std::vector<int> GraphemeStarts(std::u32string_view text) {
    std::vector<int> out;
    if (text.empty()) return out;
    // Most texts (Chinese, plain Latin) have no marks, joiners or flags: every code point is a
    // grapheme of its own and ICU need not be asked.
    const bool simple = std::all_of(text.begin(), text.end(), [](char32_t c) {
        return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_OTHER;
    });
    if (!simple) return Boundaries(UBRK_CHARACTER, text);
    out.resize(text.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(i);
    return out;
}

}  // namespace engine::ui2d
