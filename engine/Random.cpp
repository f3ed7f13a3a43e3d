#include "engine/Random.h"

namespace engine {
namespace {
struct RandomState {
    std::uint64_t seed = 12345;
    std::mt19937_64 gen{12345};
};
RandomState& TheRandom() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    TheRandom().seed = seed;
    TheRandom().gen.seed(seed);
}
std::uint64_t Random::seed() {
    return TheRandom().seed;
}
std::mt19937_64& Random::generator() {
    return TheRandom().gen;
}

float Random::value() {
    // 24 random bits give every float in [0, 1] on an even grid, the same on every platform
    // (std::uniform_real_distribution is not specified bit-for-bit).
    return static_cast<float>(TheRandom().gen() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(TheRandom().gen() % span));
}

}  // namespace engine
