// Which points replay by themselves, as a table of a match's rallies.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/ReplayPolicy.h"

namespace {

TEST(ReplayPolicy, RalliesWorthItAtMostOneInFourPoints) {
    struct Case {
        const char* what;
        std::vector<int> strokes;
        std::string replayed;  // one mark a point: R replays, . does not
    } cases[] = {
        {"short rallies never", {3, 5, 2, 7, 4, 6, 1, 3}, "........"},
        {"a long one, but not in the first three points", {14, 13, 15, 12, 2}, "...R."},
        {"twelve strokes or more", {2, 3, 4, 12, 3, 3, 3, 13}, "...R...R"},
        {"four points apart at the least", {2, 3, 4, 12, 12, 12, 12, 12, 12}, "...R...R."},
        {"the longest so far from eight strokes", {5, 6, 7, 8, 8, 3, 4, 9, 6, 10}, "...R...R.."},
        {"not longer than the longest", {2, 3, 11, 2, 9, 10, 3}, "......."},
        {"eleven strokes is not a record after eleven", {11, 2, 2, 11, 11, 11}, "......"},
    };
    for (const Case& c : cases) {
        ReplayPolicy policy;
        std::string got;
        for (int strokes : c.strokes) {
            const bool replay = policy.PointDecided(strokes);
            got += replay ? 'R' : '.';
            if (replay) policy.Replayed();
        }
        EXPECT_EQ(got, c.replayed) << c.what;
    }
}

TEST(ReplayPolicy, AReplayNotPlayedDoesNotSpendTheTurn) {
    // The setting off, or the tutorial: the point was worth it, nothing played.
    ReplayPolicy policy;
    for (int strokes : {2, 3, 4}) policy.PointDecided(strokes);
    EXPECT_TRUE(policy.PointDecided(12));
    EXPECT_TRUE(policy.PointDecided(13)) << "a replay that never played held the next one back";
}

}  // namespace
