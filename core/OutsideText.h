#pragma once
// Text from outside (another player's name or chat line, a name in a table the server sent)
// before anything shows or stores it: a terminal or a label must never receive its control
// characters, bidirectional overrides or broken UTF-8, and a name must fit where names go.
#include <cstddef>
#include <string>

// Control characters (C0, DEL, C1), the line and paragraph separators and the bidirectional
// embedding, override and isolate marks are removed, a byte that is not UTF-8 becomes U+FFFD,
// and at most `maxCodePoints` are kept.
std::string CleanOutsideText(const std::string& text, std::size_t maxCodePoints);
