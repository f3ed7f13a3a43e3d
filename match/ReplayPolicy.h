#pragma once
// Which points replay by themselves: a rally worth seeing again (12 strokes or more, or the
// longest of the match so far once it has 8), and never more than one point in four, so a
// newcomer's match keeps its pace (rallies of 8 strokes are common; replaying them all made
// every other point a slow-motion interlude). One per match; the person can still replay any
// point (R, the pause dialog's "回放").
class ReplayPolicy {
public:
    static constexpr int kStrokesWorthIt = 12;
    static constexpr int kStrokesForALongestRally = 8;
    // A replay comes at the earliest on the fourth point after the last one (or the match start).
    static constexpr int kPointsPerReplay = 4;

    // Once per point decided, in order; true when this point is to replay by itself. The point
    // counts towards the spacing whether or not the replay is then played.
    bool PointDecided(int strokes);
    // The replay of the point just decided played.
    void Replayed() { pointsSinceReplay_ = 0; }

private:
    int longest_ = 0;
    int pointsSinceReplay_ = 0;
};
