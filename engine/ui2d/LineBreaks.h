#pragma once
// Where a line of text may break: ICU's line breaker (the Unicode line-breaking rules with the
// Chinese tailoring: no line starts with closing punctuation such as "，。）”", none ends with
// opening punctuation such as "（“《"; Latin words stay whole), plus the one rule of Chinese
// typesetting ICU leaves out: a number keeps its unit ("3 颗星", "12.5米", "100（球）"), even
// across the blank between them.
#include <string_view>
#include <vector>

namespace engine::ui2d {

// The code point indices at which a new line may start, ascending: never 0, always ends with
// text.size() for a text that is not empty. `text` is one paragraph (no line feeds). Without
// `keepUnits`, ICU's own answer: where a number and its unit too long for any line may part.
std::vector<int> LineBreakOpportunities(std::u32string_view text, bool keepUnits = true);

// The code point indices at which a grapheme (a letter with its accents, an emoji sequence)
// starts, ascending, 0 first: where a word too long for its line may be cut, and what a font
// must draw as one.
std::vector<int> GraphemeStarts(std::u32string_view text);

}  // namespace engine::ui2d
