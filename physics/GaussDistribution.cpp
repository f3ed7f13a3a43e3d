#include "physics/GaussDistribution.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/Random.h"
#include "engine/World.h"

GaussDistribution& GaussDistribution::instance() {
    // A fresh world is a fresh run: a spare value must not leak from the previous one, or seeded
    // runs would stop replaying.
    static std::unique_ptr<GaussDistribution> shared;
    static std::uint64_t generation = 0;
    if (!shared || generation != engine::World::Generation()) {
        shared = std::make_unique<GaussDistribution>();
        generation = engine::World::Generation();
    }
    return *shared;
}

float GaussDistribution::Next() {
    if (spare_) {
        float v = *spare_;
        spare_.reset();
        return v;
    }
    float u, v, s;
    do {
        u = 2.0f * engine::Random::value() - 1.0f;
        v = 2.0f * engine::Random::value() - 1.0f;
        s = u * u + v * v;
    } while (s <= 0.0f || s > 1.0f);
    float m = std::sqrt(-2.0f * std::log(s) / s);
    spare_ = u * m;
    return v * m;
}
