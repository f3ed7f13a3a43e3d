#pragma once
// Stored times are tick counts: 100-nanosecond intervals since 0001-01-01 00:00:00, held as exact
// 64-bit integers. These helpers convert between ticks, civil dates and the clock.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ticks {

constexpr std::int64_t kPerSecond = 10'000'000;
constexpr std::int64_t kPerMillisecond = 10'000;
constexpr std::int64_t kPerMinute = 60 * kPerSecond;
constexpr std::int64_t kPerHour = 60 * kPerMinute;
constexpr std::int64_t kPerDay = 24 * kPerHour;
// Ticks at 1970-01-01 00:00:00.
constexpr std::int64_t kUnixEpoch = 621'355'968'000'000'000;

std::int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
std::int64_t UtcNow();
std::int64_t LocalNow();
std::int64_t UnixMillisecondsNow();

// Accepts "YYYY-MM-DD", "YYYY-MM-DD HH:MM" and "YYYY-MM-DD HH:MM:SS" ('T' may stand for the blank),
// read as UTC. Anything else, or an impossible date, gives nothing.
std::optional<std::int64_t> ParseDateTime(std::string_view text);

// Test hook: the clock returns this (UTC ticks) until cleared; local time is taken as equal.
void OverrideNow(std::optional<std::int64_t> utcTicks);

}  // namespace ticks
