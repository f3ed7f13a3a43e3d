#pragma once
// Text from the other device (its name, its chat lines), cleaned like any outside text before
// anything shows it, to the room names and chat lines have.
#include <cstddef>
#include <string>

#include "core/OutsideText.h"

inline std::string CleanPeerText(const std::string& text, std::size_t maxCodePoints) {
    return CleanOutsideText(text, maxCodePoints);
}

constexpr std::size_t kMaxPeerNameCodePoints = 24;
constexpr std::size_t kMaxPeerChatCodePoints = 40;
