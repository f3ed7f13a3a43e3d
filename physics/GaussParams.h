#pragma once
// A normal distribution whose centre and spread drift with the score: towards the "best" values
// while the owner trails and towards the "worst" ones while it leads. Opponent data holds these.
#include <nlohmann/json.hpp>

class GaussParams {
public:
    float median = 0.0f;
    float sigma2 = 0.0f;
    bool useScoreAdjustForBest = false;
    float bestMedian = 0.0f;
    float bestSigma2 = 0.0f;
    int scoreDiffForBest = 0;
    bool useScoreAdjustForWorst = false;
    float worstMedian = 0.0f;
    float worstSigma2 = 0.0f;
    int scoreDiffForWorst = 0;

    // scoreDiff is the owner's score minus the opponent's.
    float Random(int scoreDiff) const;
    float visualisableValue() const;

    // The centre and spread after the score drift, before the draw.
    struct Drifted {
        float median;
        float sigma2;
    };
    Drifted DriftedFor(int scoreDiff) const;

    // Fields by their names; a missing field keeps its default. Throws std::invalid_argument
    // naming the field when the value is not an object or a field has the wrong type.
    static GaussParams FromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json ToJson() const;
};
