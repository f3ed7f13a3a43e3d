/*
 * Picks points to replay by stroke count and spacing, comparing a rally with the longest before
 * updating it.
 */
#include "match/ReplayPolicy.h"

bool ReplayPolicy::PointDecided(int strokes) {
    ++pointsSinceReplay_;
    const bool record = strokes >= kStrokesForALongestRally && strokes > longest_;
    if (strokes > longest_) longest_ = strokes;
    return (strokes >= kStrokesWorthIt || record) && pointsSinceReplay_ >= kPointsPerReplay;
}
