#pragma once
// A racket's quality bands for one kind of stroke: how a normalised timing penalty turns into the
// stroke's band (its index is the stroke's quality, 0 the best), its lateral aim factor, the
// pressure it puts on the receiver and the smash flight-time floor.
#include <vector>

#include <nlohmann/json.hpp>

class RacketSpeedParams {
public:
    class RacketParam {
    public:
        float maxPenalty = 0.0f;  // upper bound (exclusive) of the band's penalties
        float minTiming = 0.0f;   // smash flight-time floor at the band's lower penalty bound
        float maxTiming = 0.0f;   // ... and at its upper bound
        float pressureMult = 0.0f;
        float xMult = 0.0f;
        float height = 0.0f;  // carried with the band; nothing computes with it

        // The mean of the two timings; the shop shows a racket's speed with it.
        float timing() const { return (minTiming + maxTiming) * 0.5f; }

        // Throws std::invalid_argument naming the field on a wrong type or a negative value.
        static RacketParam FromJson(const nlohmann::ordered_json& j);
        nlohmann::ordered_json ToJson() const;
    };

    // Ordered by rising maxPenalty.
    std::vector<RacketParam> timings;

    // A deep copy: a player equips copies so nothing it does reaches the catalogue.
    RacketSpeedParams Clone() const { return *this; }

    // The first band whose maxPenalty exceeds p; the last band when none does; -1 when empty.
    int IndexForPenalty(float normalizedPenalty) const;
    // The band for p; a band of zeros when there are none.
    RacketParam ParamForPenalty(float normalizedPenalty) const;
    // The smash flight-time floor: interpolated across the band's penalty span, 0.6 with no bands.
    float TimingForPenalty(float normalizedPenalty) const;

    // {"timings": [...]}; bands must rise in maxPenalty. Throws std::invalid_argument otherwise.
    static RacketSpeedParams FromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json ToJson() const;
};

using RacketParam = RacketSpeedParams::RacketParam;
