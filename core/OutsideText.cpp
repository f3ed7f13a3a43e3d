/*
 * Filters a string in one pass: each step decodes one code point, then copies its bytes, drops it
 * or writes a replacement character. The decoder reports bad bytes as length 0, which the loop
 * turns into a one-byte step, so it always advances.
 */
#include "core/OutsideText.h"

#include <cstdint>
#include <utility>

namespace {

// The code point starting at s[i] and its length; 0 length when the bytes there are not UTF-8
// (overlong forms and surrogates included).
std::pair<char32_t, std::size_t> DecodeCodePoint(const std::string& s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t c = b(i);
    std::size_t n;
    char32_t cp;
    if (c < 0x80) return {c, 1};
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return {0, 0};
    }
    // Tested before the continuation bytes are read, so a sequence cut off by the end of the
    // string is refused.
    if (i + n > s.size()) return {0, 0};
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Smallest value allowed for each length n: C0 AF would decode to 0x2F, below 0x80, and is
    // refused.
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, n};
}

bool UnwantedCodePoint(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F || cp == 0x061C || cp == 0x2028 ||
           cp == 0x2029;
}

}  // namespace

std::string CleanOutsideText(const std::string& text, std::size_t maxCodePoints) {
    std::string out;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size() && kept < maxCodePoints;) {
        auto [cp, n] = DecodeCodePoint(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++kept;
            // Skipping a single byte lets decoding resume early: E2 82 41 gives two replacements,
            // then A.
            ++i;
            continue;
        }
        // Dropped characters do not count towards the limit.
        if (!UnwantedCodePoint(cp)) {
            out.append(text, i, n);
            ++kept;
        }
        i += n;
    }
    return out;
}
