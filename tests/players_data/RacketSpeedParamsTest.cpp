/*
 * Checks how a penalty picks a racket's speed band and how the position inside that band becomes a
 * timing. Most tests share one table of three bands, in which each band begins at the penalty
 * where the one before it ends. The others cover an empty table, the independence of a clone, and
 * input that must be refused with the offending field named.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "players/data/RacketSpeedParams.h"

namespace {

// The bands cover penalties 0 to 0.2, 0.2 to 0.5 and 0.5 to 1.0. Their timings leave a gap between
// 0.35 and 0.4, so a value worked out from the wrong band shows.
RacketSpeedParams ThreeBands() {
    return RacketSpeedParams::FromJson(nlohmann::ordered_json::parse(R"({"timings": [
        {"maxPenalty": 0.2, "minTiming": 0.3, "maxTiming": 0.35, "pressureMult": 1.1, "xMult": 1.0},
        {"maxPenalty": 0.5, "minTiming": 0.4, "maxTiming": 0.6, "pressureMult": 1.0, "xMult": 0.8},
        {"maxPenalty": 1.0, "minTiming": 0.6, "maxTiming": 0.8, "pressureMult": 0.8, "xMult": 0.5}]})"));
}

TEST(RacketSpeedParams, BandIndexIsTheFirstBandAboveThePenaltyAndTheLastBeyondAll) {
    const RacketSpeedParams bands = ThreeBands();
    struct Case {
        float penalty;
        int index;
    };
    // A limit belongs to the next band: 0.2 is not below 0.2, so it gives index 1. At 1.0 and 3.0
    // no band lies above, and the last one is used.
    for (Case c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.2f, 1}, Case{0.7f, 2}, Case{1.0f, 2}, Case{3.0f, 2},
                   Case{-0.5f, 0}}) {
        EXPECT_EQ(bands.IndexForPenalty(c.penalty), c.index) << c.penalty;
        EXPECT_EQ(bands.ParamForPenalty(c.penalty).maxPenalty, bands.timings[c.index].maxPenalty);
    }
}

TEST(RacketSpeedParams, SmashFloorInterpolatesAcrossTheBandsPenaltySpan) {
    const RacketSpeedParams bands = ThreeBands();
    // (0.35 - 0.2) / (0.5 - 0.2) = 0.5, and 0.4 + 0.5 x (0.6 - 0.4) = 0.5.
    EXPECT_FLOAT_EQ(bands.TimingForPenalty(0.35f), 0.5f);  // halfway through band 1 (0.2 .. 0.5)
    EXPECT_FLOAT_EQ(bands.TimingForPenalty(0.0f), 0.3f);   // the first band starts at 0
    EXPECT_FLOAT_EQ(bands.TimingForPenalty(0.1f), 0.325f);
    EXPECT_FLOAT_EQ(bands.TimingForPenalty(5.0f), 0.8f);  // beyond the last band: its slowest floor
}

TEST(RacketSpeedParams, NoBandsGiveIndexMinusOneTheZeroBandAndTheDefaultFloor) {
    const RacketSpeedParams none;
    EXPECT_EQ(none.IndexForPenalty(0.3f), -1);
    // With an index of -1 there is no band to read, so a zeroed one is returned.
    const RacketParam zero = none.ParamForPenalty(0.3f);
    EXPECT_EQ(zero.xMult, 0.0f);
    EXPECT_EQ(zero.pressureMult, 0.0f);
    EXPECT_FLOAT_EQ(none.TimingForPenalty(0.3f), 0.6f);
}

TEST(RacketSpeedParams, CloneIsIndependentOfTheOriginal) {
    RacketSpeedParams original = ThreeBands();
    RacketSpeedParams copy = original.Clone();
    // Changing the original after cloning would show through if the two shared their bands.
    original.timings[0].xMult = 0.1f;
    EXPECT_EQ(copy.timings[0].xMult, 1.0f);
}

TEST(RacketSpeedParams, BadBandsAreRejectedNamingTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Limits must rise strictly: a band with the same limit as the one before could never be
    // picked, and its penalty span would be zero.
    const Case cases[] = {
        {R"({"timings": [{"maxPenalty": 0.5}, {"maxPenalty": 0.2}]})", "timings[1].maxPenalty"},
        {R"({"timings": [{"maxPenalty": 0.5}, {"maxPenalty": 0.5}]})", "timings[1].maxPenalty"},
        {R"({"timings": [{"maxPenalty": "high"}]})", "timings[0].maxPenalty"},
        {R"({"timings": [{"maxPenalty": 0.5, "pressureMult": -1}]})", "timings[0].pressureMult"},
        {R"({"timings": {"maxPenalty": 0.5}})", "timings"},
        {R"([1, 2])", "RacketSpeedParams"},
    };
    for (const Case& c : cases) {
        try {
            RacketSpeedParams::FromJson(nlohmann::ordered_json::parse(c.json));
            // Reached only when nothing was thrown; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
