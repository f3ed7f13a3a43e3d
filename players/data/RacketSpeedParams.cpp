/*
 * Maps a timing penalty to one of a racket's bands and interpolates the flight-time floor inside
 * it. All lookups go through IndexForPenalty(), whose linear search relies on the bands rising in
 * maxPenalty; FromJson() enforces that order, but code that fills the list directly must keep it
 * itself. An empty list is valid, and each lookup has its own fallback for it.
 */
#include "players/data/RacketSpeedParams.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "physics/JsonFields.h"

namespace {
constexpr float kNoBandsTiming = 0.6f;

void RequireNonNegative(float value, const char* field) {
    if (value < 0.0f) throw std::invalid_argument(std::string(field) + ": must not be negative");
}
}  // namespace

RacketParam RacketParam::FromJson(const nlohmann::ordered_json& j) {
    json_fields::RequireObject(j, "RacketParam");
    RacketParam p;
    json_fields::Read(j, "maxPenalty", p.maxPenalty);
    json_fields::Read(j, "minTiming", p.minTiming);
    json_fields::Read(j, "maxTiming", p.maxTiming);
    json_fields::Read(j, "pressureMult", p.pressureMult);
    json_fields::Read(j, "xMult", p.xMult);
    json_fields::Read(j, "height", p.height);
    // These checks run after the reads, so they also cover values left at their defaults.
    RequireNonNegative(p.minTiming, "minTiming");
    RequireNonNegative(p.maxTiming, "maxTiming");
    RequireNonNegative(p.pressureMult, "pressureMult");
    return p;
}

nlohmann::ordered_json RacketParam::ToJson() const {
    return {{"maxPenalty", maxPenalty},     {"minTiming", minTiming}, {"maxTiming", maxTiming},
            {"pressureMult", pressureMult}, {"xMult", xMult},         {"height", height}};
}

// With bounds 0.2, 0.5 and 1.0, a penalty of 0.2 gives index 1 because the bound is exclusive, and
// 1.3 gives the last index, 2.
int RacketSpeedParams::IndexForPenalty(float p) const {
    if (timings.empty()) return -1;
    for (std::size_t i = 0; i < timings.size(); ++i)
        if (timings[i].maxPenalty > p) return static_cast<int>(i);
    return static_cast<int>(timings.size()) - 1;
}

RacketParam RacketSpeedParams::ParamForPenalty(float p) const {
    const int i = IndexForPenalty(p);
    return i < 0 ? RacketParam{} : timings[static_cast<std::size_t>(i)];
}

float RacketSpeedParams::TimingForPenalty(float p) const {
    const int i = IndexForPenalty(p);
    if (i < 0) return kNoBandsTiming;
    const RacketParam& band = timings[static_cast<std::size_t>(i)];
    // A band stores only its upper bound; its lower one is the previous band's, or 0 for the
    // first.
    const float lower = i == 0 ? 0.0f : timings[static_cast<std::size_t>(i - 1)].maxPenalty;
    const float upper = band.maxPenalty;
    // For a band from 0.2 to 0.5 with timings 0.4 and 0.7, a penalty of 0.35 gives t = 0.5 and a
    // result of 0.55. The equality test avoids dividing by zero when the first bound is 0, and the
    // clamp holds penalties past the last bound at maxTiming.
    const float t = upper == lower ? 0.0f : std::clamp((p - lower) / (upper - lower), 0.0f, 1.0f);
    return band.minTiming + (band.maxTiming - band.minTiming) * t;
}

// One bad band rejects the whole racket, since dropping it would shift the quality index of the
// bands after it.
RacketSpeedParams RacketSpeedParams::FromJson(const nlohmann::ordered_json& j) {
    json_fields::RequireObject(j, "RacketSpeedParams");
    RacketSpeedParams params;
    auto it = j.find("timings");
    if (it == j.end()) return params;
    if (!it->is_array()) throw std::invalid_argument("timings: not a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            params.timings.push_back(RacketParam::FromJson((*it)[i]));
        } catch (const std::invalid_argument& e) {
            // Builds the full path of the field, such as "timings[2].minTiming: must not be
            // negative".
            throw std::invalid_argument("timings[" + std::to_string(i) + "]." + e.what());
        }
        // Bands out of order would make a better timing land in a worse band.
        if (i > 0 && !(params.timings[i].maxPenalty > params.timings[i - 1].maxPenalty))
            throw std::invalid_argument("timings[" + std::to_string(i) + "].maxPenalty: bands must rise");
    }
    return params;
}

nlohmann::ordered_json RacketSpeedParams::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& t : timings) list.push_back(t.ToJson());
    return {{"timings", list}};
}
