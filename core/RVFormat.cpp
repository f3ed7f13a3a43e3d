/*
 * Turns numbers, lists and time spans into display strings, keeping no state between calls. The
 * clock-style formatter pads its fields through FormatTime, while the worded one skips fields that
 * are zero.
 */
#include "core/RVFormat.h"

#include <cstdio>

#include "engine/Random.h"

std::string RVFormat::RandomFrom(const std::vector<std::string>& variants) {
    // An empty list is answered here, so the random index is drawn only when there is something to
    // pick.
    if (variants.empty()) return "";
    return variants[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(variants.size())))];
}

std::string RVFormat::FormatPrice(long long price) {
    if (price < 1000) return std::to_string(price);
    // The remainder keeps its leading zeros: 5007 becomes "5 007", not "5 7".
    char rest[8];
    std::snprintf(rest, sizeof rest, "%03lld", price % 1000);
    return std::to_string(price / 1000) + " " + rest;
}

float RVFormat::WinPercent(int wins, int loses) {
    // No matches played counts as 0, which also avoids dividing by zero.
    if (wins + loses == 0) return 0.0f;
    return static_cast<float>(wins) / static_cast<float>(wins + loses);
}

std::string RVFormat::FormatPercent(float p) {
    return std::to_string(static_cast<int>(p * 100.0f));
}

std::string RVFormat::Implode(const std::vector<std::string>& list, const std::string& glue) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Glue goes before every item but the first, so none trails.
        if (i) out += glue;
        out += list[i];
    }
    return out;
}

std::string RVFormat::FormatTime(long long t) {
    return (t <= 9 ? "0" : "") + std::to_string(t);
}

std::string RVFormat::FormatTimeSpan(const TimeSpan& span) {
    std::string out;
    // Under an hour the hour field is left out: 65 seconds gives "01:05".
    if (span.totalHours() >= 1.0) out += FormatTime(span.hours()) + ":";
    return out + FormatTime(span.minutes()) + ":" + FormatTime(span.seconds());
}

std::string RVFormat::FormatTimeSpanHuman(const TimeSpan& span, const std::string& hours,
                                          const std::string& minutes, const std::string& seconds,
                                          bool useAnd) {
    std::string out;
    if (span.days() != 0) out += std::to_string(span.days()) + "d ";
    if (span.hours() != 0) out += std::to_string(span.hours()) + hours + " ";
    if (span.minutes() != 0) out += std::to_string(span.minutes()) + minutes + " ";
    if (span.seconds() != 0) {
        // The joining word needs something before it: with "h" and "s" as units, one hour and five
        // seconds gives "1h and 5s", five seconds alone "5s".
        if (!out.empty() && useAnd) out += "and ";
        out += std::to_string(span.seconds()) + seconds;
    }
    return out;
}
