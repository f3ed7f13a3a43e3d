#pragma once
// UTF-8 as the toolkit reads it: decoding never fails (a broken sequence becomes U+FFFD) and
// editing works on whole code points, so a text field never leaves half a character behind.
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui2d {

constexpr char32_t kReplacementChar = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);
// Removes the last code point; false when the text was empty.
bool PopLastCodepoint(std::string& text);
std::size_t CodepointCount(std::string_view text);

}  // namespace engine::ui2d
