/*
 * Implements the easing curve, the mean and the interval operations, all without shared state.
 */
#include "physics/MathEx.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "physics/JsonFields.h"

// The argument is not clamped, so callers keep it in 0..1; 0.25 gives 0.15625.
float MathEx::Hermite(float moveTime) {
    return moveTime * moveTime * (3.0f - 2.0f * moveTime);
}

float MathEx::Avg(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : values) sum += v;
    return static_cast<float>(sum / static_cast<double>(values.size()));
}

float MathEx::Range::InverseLerp(float value) const {
    if (max == min) return 0.0f;
    // A reversed interval works too: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
    return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

MathEx::Range MathEx::Range::FromJson(const nlohmann::ordered_json& j) {
    json_fields::RequireObject(j, "range");
    Range r;
    json_fields::Read(j, "min", r.min);
    json_fields::Read(j, "max", r.max);
    return r;
}

nlohmann::ordered_json MathEx::Range::ToJson() const {
    nlohmann::ordered_json j;
    j["min"] = min;
    j["max"] = max;
    return j;
}
