#pragma once
// Shared arithmetic of the shop's stat bars.
#include <algorithm>

#include "physics/MathEx.h"

// Widens a range to take in a value (ranges start empty: min above max).
inline void Widen(MathEx::Range& range, float value) {
    range.min = std::min(range.min, value);
    range.max = std::max(range.max, value);
}

// A bar's fill: the value over the largest in the catalogue, 0..1. A catalogue whose largest value
// is not positive shows empty bars rather than dividing by zero.
inline float BarFill(float value, float largest) {
    if (!(largest > 0.0f)) return 0.0f;
    return std::clamp(value / largest, 0.0f, 1.0f);
}
