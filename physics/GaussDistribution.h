#pragma once
// Standard normal values by the polar method from the engine's uniform source. One shared
// generator per run; the second value of each pair is kept for the next caller.
#include <optional>

class GaussDistribution {
public:
    static GaussDistribution& instance();

    float Next();
    bool hasSpare() const { return spare_.has_value(); }

private:
    std::optional<float> spare_;
};
