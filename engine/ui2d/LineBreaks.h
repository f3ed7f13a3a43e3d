#pragma once
// Where a line of text may break: ICU's line breaker (the Unicode line-breaking rules with the
// Chinese tailoring: no line starts with closing punctuation such as "，。）”", none ends with
// opening punctuation such as "（“《"; Latin words stay whole), plus the one rule of Chinese
// typesetting ICU leaves out: a number keeps its unit ("3 颗星", "12.5米", "100（球）"), even
// across the blank between them.
#include <string_view>
#include <vector>

namespace engine::ui2d {

struct LineBreak {
    int at = 0;         // the code point a new line may start with
    bool unit = false;  // parts a number from its unit: taken only when nothing else on the line is
};
// The places at which a new line may start, ascending: never 0, always ending with text.size()
// for a text that is not empty. `text` is one paragraph (no line feeds).
std::vector<LineBreak> LineBreakOpportunities(std::u32string_view text);

// The code point indices at which a grapheme (a letter with its accents, an emoji sequence)
// starts, ascending, 0 first: where a word too long for its line may be cut, and what a font
// must draw as one.
std::vector<int> GraphemeStarts(std::u32string_view text);

}  // namespace engine::ui2d
