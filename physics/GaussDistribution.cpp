#include "physics/GaussDistribution.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/PerRunSingleton.h"
#include "engine/Random.h"

GaussDistribution& GaussDistribution::instance() {
    // A fresh world is a fresh run: a spare value must not leak from the previous one, or seeded
    // runs would stop replaying.
    return PerRunSingleton<GaussDistribution>::Get();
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
