#pragma once
// Text from the other device (its name, its chat lines) before anything shows it: a terminal
// or a label must never receive its control characters, bidirectional overrides or broken
// UTF-8, and a name must fit where names go.
#include <cstddef>
#include <string>

// Control characters (C0, DEL, C1) and the bidirectional embedding, override and isolate marks
// are removed, a byte that is not UTF-8 becomes U+FFFD, and at most `maxCodePoints` are kept.
std::string CleanPeerText(const std::string& text, std::size_t maxCodePoints);

constexpr std::size_t kMaxPeerNameCodePoints = 24;
constexpr std::size_t kMaxPeerChatCodePoints = 40;
