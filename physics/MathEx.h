#pragma once
// Small numeric tools of the court code: the smoothstep, means, swaps and a closed float interval.
#include <span>
#include <utility>

#include <nlohmann/json.hpp>

class MathEx {
public:
    // Smoothstep on 0..1: starts and ends with zero slope.
    static float Hermite(float moveTime);
    // Arithmetic mean; 0 for no values.
    static float Avg(std::span<const float> values);
    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }

    // A closed interval owned by its holder; hand out Clone()s so that no two players share one.
    class Range {
    public:
        float min = 0.0f;
        float max = 0.0f;

        Range() = default;
        Range(float min, float max) : min(min), max(max) {}

        float avg() const { return (min + max) * 0.5f; }
        // Not clamped: values outside 0..1 extrapolate.
        float Lerp(float value) const { return min + (max - min) * value; }
        // Clamped to 0..1; an empty interval gives 0 rather than a division by zero.
        float InverseLerp(float value) const;
        Range Clone() const { return Range(min, max); }

        // {"min": .., "max": ..}; a missing bound keeps 0. Throws std::invalid_argument on a
        // value that is not an object or a bound that is not a number.
        static Range FromJson(const nlohmann::ordered_json& j);
        nlohmann::ordered_json ToJson() const;
    };
};
