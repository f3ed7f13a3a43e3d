/*
 * Declares stateless helpers that build display text; callers pass in the unit words and glue.
 */
#pragma once
// The game's text formatting rules for prices, percentages and time spans.
#include <string>
#include <vector>

#include "core/TimeSpan.h"

class RVFormat {
public:
    static std::string RandomFrom(const std::vector<std::string>& variants);
    static std::string FormatPrice(long long price);
    // Returns a fraction from 0 to 1 for non-negative counts; FormatPercent scales it, so 3 wins
    // and 1 loss give 0.75, then "75" without a percent sign.
    static float WinPercent(int wins, int loses);
    static std::string FormatPercent(float p);
    static std::string Implode(const std::vector<std::string>& list, const std::string& glue);
    static std::string FormatTime(long long t);
    static std::string FormatTimeSpan(const TimeSpan& span);
    static std::string FormatTimeSpanHuman(const TimeSpan& span, const std::string& hours,
                                           const std::string& minutes, const std::string& seconds,
                                           bool useAnd);
};
