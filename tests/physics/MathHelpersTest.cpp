/*
 * Checks the numeric helpers: easing, ranges, court vectors, normal random values and the
 * parameters that shape them. Tests of randomness rely on reseeding the shared uniform generator,
 * so that the expected value can be rebuilt from the same draws. The parameter tests follow a
 * median and spread as they drift with the score, then as they are read from JSON, where malformed
 * fields must throw.
 */
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "physics/GaussDistribution.h"
#include "physics/GaussParams.h"
#include "physics/MathEx.h"
#include "physics/Vector3Ex.h"
#include "physics/Vector3Range.h"
#include "tests/support/TestWorld.h"

namespace {
using Json = nlohmann::ordered_json;

class MathHelpersTest : public testing_support::TestWorld {};

TEST_F(MathHelpersTest, HermiteAvgAndRangeCases) {
    // The curve is x * x * (3 - 2x); for 0.25 that is 0.0625 * 2.5 = 0.15625.
    for (auto [x, want] :
         std::vector<std::pair<float, float>>{{0, 0}, {0.5f, 0.5f}, {1, 1}, {0.25f, 0.15625f}})
        EXPECT_FLOAT_EQ(MathEx::Hermite(x), want) << x;
    // An empty list averages to 0 instead of dividing by its size.
    EXPECT_EQ(MathEx::Avg(std::vector<float>{}), 0.0f);
    EXPECT_FLOAT_EQ(MathEx::Avg(std::vector<float>{1, 2, 6}), 3.0f);

    MathEx::Range r(0.01f, 0.1f);
    struct Case {
        float value, inverse;
    };
    // Inside the range the result is (0.055 - 0.01) / 0.09 = 0.5; values outside are held at 0 or
    // 1.
    for (Case c : {Case{0.2f, 1.0f}, Case{0.005f, 0.0f}, Case{0.055f, 0.5f}, Case{0.1f, 1.0f}})
        EXPECT_NEAR(r.InverseLerp(c.value), c.inverse, 1e-6f) << c.value;
    EXPECT_EQ(MathEx::Range(2, 2).InverseLerp(5), 0.0f);  // empty interval: no division by zero
    EXPECT_FLOAT_EQ(r.avg(), 0.055f);
    // 1 + 1.5 * (3 - 1) = 4, past the maximum.
    EXPECT_FLOAT_EQ(MathEx::Range(1, 3).Lerp(1.5f), 4.0f);  // not clamped

    MathEx::Range copy = r.Clone();
    copy.max = 7;
    EXPECT_EQ(r.max, 0.1f);
    EXPECT_EQ(copy.min, r.min);
    float a = 1, b = 2;
    MathEx::Swap(a, b);
    EXPECT_EQ(a, 2);
}

TEST_F(MathHelpersTest, CourtFrameVectors) {
    // A half turn about the vertical axis: x and z change sign, the height stays.
    EXPECT_EQ(Vector3Ex::Mirror({1, 2, 3}), glm::vec3(-1, 2, -3));
    EXPECT_EQ(Vector3Ex::OnGround({1, 2, 3}, 0.5f), glm::vec3(1, 0.5f, 3));
    // The heights 9 and -4 are ignored, leaving sides of 3 and 4.
    EXPECT_FLOAT_EQ(Vector3Ex::HorizontalDistance({0, 9, 0}, {3, -4, 4}), 5.0f);
    Vector3Range box({-1, 0, -2}, {1, 3, 2});
    EXPECT_EQ(box.Clamp({-5, 1, 9}), glm::vec3(-1, 1, 2));
}

TEST_F(MathHelpersTest, TwoNormalValuesUseOnePairOfUniformDraws) {
    engine::Random::Seed(77);
    // The generator instance is shared and keeps the second value of a pair. It must hold none
    // here, or the first value would not come from this seed.
    float first = GaussDistribution::instance().Next();
    float second = GaussDistribution::instance().Next();
    float after = engine::Random::value();

    engine::Random::Seed(77);
    float u, v, s;
    // Repeats the polar method by hand. Points outside the unit circle are drawn again, as is s =
    // 0, which has no logarithm. The order of u and v matters, because the first result is built
    // from v.
    do {
        u = 2 * engine::Random::value() - 1;
        v = 2 * engine::Random::value() - 1;
        s = u * u + v * v;
    } while (s <= 0 || s > 1);
    float m = std::sqrt(-2 * std::log(s) / s);
    EXPECT_FLOAT_EQ(first, v * m);
    EXPECT_FLOAT_EQ(second, u * m);
    // Matching the next uniform value proves that the second normal value took no draws of its
    // own.
    EXPECT_EQ(engine::Random::value(), after);
}

TEST_F(MathHelpersTest, NormalValuesHaveUnitSpread) {
    double sum = 0, sq = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        double x = GaussDistribution::instance().Next();
        sum += x;
        sq += x * x;
    }
    // The mean of 20000 values strays by about 1 / sqrt(20000) = 0.007, so 0.03 is roughly four
    // times the usual error.
    EXPECT_NEAR(sum / n, 0.0, 0.03);
    EXPECT_NEAR(sq / n, 1.0, 0.05);
}

// Starts at median 1 and spread 2, drifting to 0 and 0 when 4 behind and to 3 and 6 when 2 ahead.
GaussParams Drifting() {
    GaussParams p;
    p.median = 1;
    p.sigma2 = 2;
    p.useScoreAdjustForBest = true;
    p.bestMedian = 0;
    p.bestSigma2 = 0;
    p.scoreDiffForBest = 4;
    p.useScoreAdjustForWorst = true;
    p.worstMedian = 3;
    p.worstSigma2 = 6;
    p.scoreDiffForWorst = 2;
    return p;
}

TEST_F(MathHelpersTest, ParametersDriftWithTheScore) {
    struct Case {
        int diff;
        float median, sigma2;
    };
    GaussParams p = Drifting();
    // At -2 the drift is 2 / 4, half way to the best values: 0.5 and 1. At 1 it is 1 / 2, half way
    // to the worst: 2 and 4. Beyond the limits, at -9 and 5, it stays complete.
    for (Case c :
         {Case{0, 1, 2}, Case{-2, 0.5f, 1}, Case{-4, 0, 0}, Case{-9, 0, 0}, Case{1, 2, 4}, Case{5, 3, 6}}) {
        auto d = p.DriftedFor(c.diff);
        EXPECT_FLOAT_EQ(d.median, c.median) << c.diff;
        EXPECT_FLOAT_EQ(d.sigma2, c.sigma2) << c.diff;
    }
    p.scoreDiffForWorst = 0;  // a zero limit is full drift at any lead
    EXPECT_FLOAT_EQ(p.DriftedFor(1).median, 3.0f);
    p.useScoreAdjustForBest = false;
    EXPECT_FLOAT_EQ(p.DriftedFor(-3).median, 1.0f);

    // A spread of zero after full drift leaves exactly the median.
    EXPECT_FLOAT_EQ(Drifting().Random(-4), 0.0f);
    EXPECT_FLOAT_EQ(Drifting().visualisableValue(), 1.0f);
    GaussParams zero;
    EXPECT_FLOAT_EQ(zero.visualisableValue(), 100.0f);
}

TEST_F(MathHelpersTest, RandomDrawsAroundTheMedianWithHalfTheSpread) {
    GaussParams p;
    p.median = 3;
    p.sigma2 = 2;
    engine::Random::Seed(5);
    float drawn = p.Random(0);
    engine::Random::Seed(5);
    // A new object holds no left-over second value, so its first result comes straight from the
    // seed.
    GaussDistribution fresh;
    EXPECT_FLOAT_EQ(drawn, 3 + 0.5f * 2 * fresh.Next());
}

TEST_F(MathHelpersTest, ReadsParametersFromJsonAndRejectsBadFields) {
    Json j = Json::parse(R"({"median": 0.5, "sigma2": 1, "useScoreAdjustForBest": true, "bestMedian": 0.1,
        "scoreDiffForBest": 3, "worstSigma2": 2.5})");
    GaussParams p = GaussParams::FromJson(j);
    EXPECT_FLOAT_EQ(p.median, 0.5f);
    EXPECT_FLOAT_EQ(p.sigma2, 1.0f);
    EXPECT_TRUE(p.useScoreAdjustForBest);
    EXPECT_EQ(p.scoreDiffForBest, 3);
    // Fields absent from the JSON keep their defaults, so this switch stays off.
    EXPECT_FALSE(p.useScoreAdjustForWorst);
    EXPECT_FLOAT_EQ(p.worstSigma2, 2.5f);
    EXPECT_EQ(GaussParams::FromJson(p.ToJson()).ToJson(), p.ToJson());

    // In order: not an object, text for a number, a fraction for a whole number, a number for a
    // switch, a value too large for float, and two whole numbers beyond the range of int.
    for (const char* bad :
         {R"([1])", R"({"median": "x"})", R"({"scoreDiffForBest": 1.5})", R"({"useScoreAdjustForWorst": 1})",
          R"({"sigma2": 1e300})", R"({"scoreDiffForBest": 18446744073709551615})",
          R"({"scoreDiffForBest": 3000000000})"})
        EXPECT_THROW(GaussParams::FromJson(Json::parse(bad)), std::invalid_argument) << bad;

    MathEx::Range r = MathEx::Range::FromJson(Json::parse(R"({"min": 0.01, "max": 0.1})"));
    EXPECT_FLOAT_EQ(r.max, 0.1f);
    // A vector may be an array or an object; an object's missing z becomes 0, while an array that
    // is too short is refused below.
    Vector3Range vr = Vector3Range::FromJson(Json::parse(R"({"min": [-1, 0, -2], "max": {"x": 1, "y": 3}})"));
    EXPECT_EQ(vr.min, glm::vec3(-1, 0, -2));
    EXPECT_EQ(vr.max, glm::vec3(1, 3, 0));
    EXPECT_THROW(Vector3Range::FromJson(Json::parse(R"({"min": [1, 2]})")), std::invalid_argument);
}

}  // namespace
