#pragma once
// The engine's one uniform random source. Seeded once per run so a headless match with the same
// seed replays point by point.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();
    // Uniform in [0, 1].
    static float value();
    // Uniform float in [min, max] (inclusive); ints in [min, max) like the engine users expect.
    static float Range(float min, float max);
    static int Range(int min, int maxExclusive);
    static std::mt19937_64& generator();
};

}  // namespace engine
