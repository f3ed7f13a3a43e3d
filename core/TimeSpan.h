/*
 * Holds a duration as one tick count and derives the rest from it. The integer components are
 * remainders within the next larger unit, while the totals cover the whole span: 25 hours give
 * days 1, hours 1 and totalHours 25.
 */
#pragma once
// A length of time in ticks (100 ns), with the components the formatting functions show.
#include <cstdint>

struct TimeSpan {
    std::int64_t ticks = 0;

    static TimeSpan FromSeconds(double s) { return {static_cast<std::int64_t>(s * 10'000'000.0)}; }
    static TimeSpan FromHMS(int h, int m, int s, int d = 0) {
        // Widening d first makes the whole calculation 64-bit.
        return {((((static_cast<std::int64_t>(d) * 24 + h) * 60 + m) * 60) + s) * 10'000'000};
    }
    int days() const { return static_cast<int>(ticks / 864'000'000'000); }
    int hours() const { return static_cast<int>(ticks / 36'000'000'000 % 24); }
    int minutes() const { return static_cast<int>(ticks / 600'000'000 % 60); }
    int seconds() const { return static_cast<int>(ticks / 10'000'000 % 60); }
    double totalHours() const { return static_cast<double>(ticks) / 36'000'000'000.0; }
    double totalSeconds() const { return static_cast<double>(ticks) / 10'000'000.0; }
};
