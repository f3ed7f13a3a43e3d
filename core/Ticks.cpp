/*
 * Converts between civil dates, the system clock and tick counts. Dates become a day number first
 * and are then scaled to ticks, and parsing validates every field before it takes that path. Both
 * clock readings consult one shared override, so a fixed time also reaches the millisecond clock
 * built on them.
 */
#include "core/Ticks.h"

#include <chrono>
#include <ctime>

namespace ticks {
namespace {
std::optional<std::int64_t>& Override() {
    static std::optional<std::int64_t> v;
    return v;
}
// Days from 0001-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end: January and February belong to
    // the year before. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080,
    // which makes daysSince1970 exactly 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysSince1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
bool ReadInt(std::string_view s, std::size_t pos, std::size_t len, int& out) {
    // On failure out is left untouched; signs and blanks fail too, since only digits pass.
    if (pos + len > s.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

std::int64_t FromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * kPerDay + hour * kPerHour + minute * kPerMinute +
           static_cast<std::int64_t>(second) * kPerSecond;
}

std::int64_t UtcNow() {
    if (Override()) return *Override();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 are ticks, here moved from the 1970 origin to year 1.
    return kUnixEpoch + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

std::int64_t LocalNow() {
    if (Override()) return *Override();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so two hours ahead adds 7200 seconds' worth of ticks.
    return UtcNow() + static_cast<std::int64_t>(local.tm_gmtoff) * kPerSecond;
}

std::int64_t UnixMillisecondsNow() {
    return (UtcNow() - kUnixEpoch) / kPerMillisecond;
}

std::optional<std::int64_t> ParseDateTime(std::string_view s) {
    int y, mo, d, h = 0, mi = 0, se = 0;
    // Fixing the length first keeps the direct index reads below in range.
    if (s.size() != 10 && s.size() != 16 && s.size() != 19) return std::nullopt;
    if (!ReadInt(s, 0, 4, y) || s[4] != '-' || !ReadInt(s, 5, 2, mo) || s[7] != '-' || !ReadInt(s, 8, 2, d))
        return std::nullopt;
    if (s.size() >= 16) {
        if ((s[10] != ' ' && s[10] != 'T') || !ReadInt(s, 11, 2, h) || s[13] != ':' || !ReadInt(s, 14, 2, mi))
            return std::nullopt;
    }
    if (s.size() == 19 && (s[16] != ':' || !ReadInt(s, 17, 2, se))) return std::nullopt;
    // The month is tested before DaysIn uses it as an array index. 2023-02-29 is refused,
    // 2024-02-29 passes.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo) || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, se);
}

void OverrideNow(std::optional<std::int64_t> utcTicks) {
    Override() = utcTicks;
}

}  // namespace ticks
