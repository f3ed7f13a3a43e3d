/*
 * Draws normally distributed values whose median and sigma2 first slide towards an alternative
 * pair as the score difference grows. Random takes the drifted pair from DriftedFor and scales one
 * draw of the shared GaussDistribution with it, so each call advances a sequence that other users
 * of that generator also advance. FromJson and ToJson use the same ten keys, so a written object
 * can be read back.
 */
#include "physics/GaussParams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "physics/GaussDistribution.h"
#include "physics/JsonFields.h"

namespace {
// A zero limit means the drift is complete at any difference (no division by zero).
float DriftFraction(int scoreDiff, int limit) {
    if (limit == 0) return 1.0f;
    // The sign is dropped and the ratio stops at 1: with a limit of 4, a difference of -3 gives
    // 0.75 and -6 gives 1. A negative limit gives 0, which means no drift.
    return std::clamp(static_cast<float>(std::abs(scoreDiff)) / static_cast<float>(limit), 0.0f, 1.0f);
}
}  // namespace

GaussParams::Drifted GaussParams::DriftedFor(int scoreDiff) const {
    float m = median, s = sigma2;
    if (scoreDiff < 0 && useScoreAdjustForBest) {
        float t = DriftFraction(scoreDiff, scoreDiffForBest);
        m += (bestMedian - m) * t;
        s += (bestSigma2 - s) * t;
    } else if (scoreDiff > 0 && useScoreAdjustForWorst) {
        float t = DriftFraction(scoreDiff, scoreDiffForWorst);
        m += (worstMedian - m) * t;
        s += (worstSigma2 - s) * t;
    }
    return {m, s};
}

float GaussParams::Random(int scoreDiff) const {
    Drifted d = DriftedFor(scoreDiff);
    // Half of sigma2 multiplies the draw: median 2, sigma2 1 and a draw of 1.5 give 2.75.
    return d.median + 0.5f * d.sigma2 * GaussDistribution::instance().Next();
}

float GaussParams::visualisableValue() const {
    // The floor caps the result at 100 and covers a median of 0; the median's sign is lost.
    return 1.0f / std::max(std::fabs(median), 0.01f);
}

GaussParams GaussParams::FromJson(const nlohmann::ordered_json& j) {
    json_fields::RequireObject(j, "GaussParams");
    GaussParams p;
    json_fields::Read(j, "median", p.median);
    json_fields::Read(j, "sigma2", p.sigma2);
    json_fields::Read(j, "useScoreAdjustForBest", p.useScoreAdjustForBest);
    json_fields::Read(j, "bestMedian", p.bestMedian);
    json_fields::Read(j, "bestSigma2", p.bestSigma2);
    json_fields::Read(j, "scoreDiffForBest", p.scoreDiffForBest);
    json_fields::Read(j, "useScoreAdjustForWorst", p.useScoreAdjustForWorst);
    json_fields::Read(j, "worstMedian", p.worstMedian);
    json_fields::Read(j, "worstSigma2", p.worstSigma2);
    json_fields::Read(j, "scoreDiffForWorst", p.scoreDiffForWorst);
    return p;
}

nlohmann::ordered_json GaussParams::ToJson() const {
    nlohmann::ordered_json j;
    j["median"] = median;
    j["sigma2"] = sigma2;
    j["useScoreAdjustForBest"] = useScoreAdjustForBest;
    j["bestMedian"] = bestMedian;
    j["bestSigma2"] = bestSigma2;
    j["scoreDiffForBest"] = scoreDiffForBest;
    j["useScoreAdjustForWorst"] = useScoreAdjustForWorst;
    j["worstMedian"] = worstMedian;
    j["worstSigma2"] = worstSigma2;
    j["scoreDiffForWorst"] = scoreDiffForWorst;
    return j;
}
