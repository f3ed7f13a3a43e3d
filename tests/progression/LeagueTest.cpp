// The league: the round-robin schedule, a whole seeded season, the real result's corrections,
// standings, waiting time, levels and names.
#include <set>

#include <gtest/gtest.h>

#include "progression/LeagueController.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// Returns a reference to the one shared controller, so a change made through one call is seen by
// the next. A test that needs a known season therefore begins with CreateLeagueWithFlag.
LeagueController& League() {
    return LeagueController::instance();
}

// The sum includes the human, participant 0. Each round has four matches, so a played round adds
// exactly four wins, however they are spread over the members.
int TotalWins() {
    int wins = 0;
    for (const auto& m : League().model.participants) wins += m.wins;
    return wins;
}

}  // namespace

TEST_F(ProgressionTest, TheScheduleForEightMeetsEveryPairOnceInTheseRounds) {
    League().CreateLeagueWithFlag(3, "你", 0);
    const std::vector<std::vector<std::pair<int, int>>> expected = {
        {{0, 1}, {2, 6}, {3, 5}, {4, 7}}, {{0, 2}, {1, 7}, {3, 6}, {4, 5}}, {{0, 3}, {1, 2}, {4, 6}, {5, 7}},
        {{0, 4}, {1, 3}, {2, 7}, {5, 6}}, {{0, 5}, {1, 4}, {2, 3}, {6, 7}}, {{0, 6}, {1, 5}, {2, 4}, {3, 7}},
        {{0, 7}, {1, 6}, {2, 5}, {3, 4}}};
    std::set<std::pair<int, int>> met;
    for (int round = 0; round < 7; ++round) {
        std::vector<std::pair<int, int>> pairs;
        std::vector<bool> paired(8, false);
        // Going up from member 0 puts the lower index first in each recorded pair. In round 0,
        // member 0 gives {0, 1}, member 1 is skipped as already paired, and member 2 gives {2, 6},
        // which is the order the expected table uses.
        for (int p = 0; p < 7; ++p) {
            int o = League().OpponentIndexForRound(round, p);
            // Every member's opponent names it back (member 7 is only ever named).
            if (o < 7) {
                EXPECT_EQ(League().OpponentIndexForRound(round, o), p);
            }
            if (paired[p] || paired[o]) continue;
            paired[p] = paired[o] = true;
            pairs.emplace_back(p, o);
            met.insert({std::min(p, o), std::max(p, o)});
        }
        EXPECT_EQ(pairs, expected[round]) << "round " << round;
    }
    // Eight members form 8 * 7 / 2 = 28 pairs, and seven rounds of four matches give 28 places, so
    // a full set means no pair was repeated.
    EXPECT_EQ(met.size(), 28u);
    // The lookup for member 7 does not give its partner: round 0 pairs it with 4, yet the answer
    // is 0. Code that needs its opponent has to look for the member that names it.
    EXPECT_EQ(League().OpponentIndexForRound(0, 7), 0);
}

TEST_F(ProgressionTest, ASeededSeasonPlayedOutToPromotion) {
    League().CreateLeagueWithFlag(3, "阿龙", 0);
    ASSERT_EQ(League().MemberCount(), 8);
    // Index 0 is the human, so the computer players start at 1.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(League().model.participants[i].difficulty, i);
    EXPECT_EQ(League().LeagueName().str(), "C 联赛");

    LeagueGameResult last;
    for (int round = 0; round < 7; ++round) {
        // The opponent is read before the round advances. In round 0 the human meets member 1, and
        // in round 6 member 7.
        const MyLeagueMemberDAO* opponent = League().NextOpponent();
        EXPECT_EQ(opponent, &League().model.participants[round + 1]);
        League().AdvanceToNextRound();
        // Advancing already counts the human's match, as a win for the opponent. The report below
        // moves that win to the human, so the total must stay the same after it.
        EXPECT_EQ(TotalWins(), 4 * round + 4);
        // Clearing the score each round leaves only the last reward for the check after the loop.
        // The coins are not cleared, so they add up over all seven rounds.
        Profile().score = 0;
        last = League().ReportGameScore(true, 11, 6);
        EXPECT_EQ(TotalWins(), 4 * round + 4);
        EXPECT_EQ(League().HumanPlayer()->wins, round + 1);
    }
    EXPECT_TRUE(League().isLeagueOver());
    EXPECT_EQ(League().HumanPlayer()->points, 77);
    EXPECT_EQ(League().RankForMember(*League().HumanPlayer()), 0);
    // First place, rank 0, gives 7 * 5 = 35. With 200 and the 700 that comes with this final
    // result, the sum is 935.
    EXPECT_EQ(last.addedScore, 7 * 5 + 200 + 7 * 100);
    EXPECT_EQ(last.addedScore, 935);
    EXPECT_EQ(last.ballsWon, 15);
    EXPECT_EQ(last.addedCountryScore, 9);
    EXPECT_EQ(Profile().score, 935);
    EXPECT_EQ(Profile().coins, 7 * 15);
    EXPECT_TRUE(League().shouldAdvance());

    // Points of every computer pair stay within a game; the standings put more wins first.
    auto standings = League().CreateListSortedByRank();
    for (std::size_t i = 1; i < standings.size(); ++i) EXPECT_GE(standings[i - 1]->wins, standings[i]->wins);
    // This is a full copy, so the comparison below would show a change in any compared field if
    // advancing a finished season still played something.
    MyLeagueDAO before = League().model;
    League().AdvanceToNextRound();
    EXPECT_EQ(League().model, before);

    League().AdvanceLeague();
    EXPECT_EQ(League().LeagueLevel(), 1);
    EXPECT_EQ(League().LeagueName().str(), "B 联赛");
    EXPECT_EQ(League().HumanPlayer()->name, "阿龙");
    EXPECT_EQ(League().HumanPlayer()->flag, 3);
    // The next level moves the difficulties up by four, from 1 to 7 in the first league to 5 to 11
    // here.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(League().model.participants[i].difficulty, 4 + i);
    EXPECT_EQ(League().model.machesPlayed, 0);
}

TEST_F(ProgressionTest, TheRealResultReplacesTheAdvanceCredit) {
    League().CreateLeagueWithFlag(0, "你", 0);
    for (int round = 0; round < 3; ++round) {
        League().AdvanceToNextRound();
        League().ReportGameScore(true, 11, 3);
    }
    // The reference follows the live participant while the copy below keeps its values from before
    // the round. Binding both as references would make the comparisons always hold.
    MyLeagueMemberDAO& opponent = *League().NextOpponent();
    const MyLeagueMemberDAO start = opponent;
    League().AdvanceToNextRound();
    EXPECT_EQ(opponent.wins, start.wins + 1);
    EXPECT_EQ(opponent.points, start.points + 11);
    // A loss reported as 5-5 is recorded 4-5.
    LeagueGameResult result = League().ReportGameScore(false, 5, 5);
    // The credited win stands because the human lost, but the 11 credited points give way to the 5
    // that were reported.
    EXPECT_EQ(opponent.wins, start.wins + 1);
    EXPECT_EQ(opponent.points, start.points + 5);
    // Three earlier wins at 11 points make 33, and the tied loss adds 4.
    EXPECT_EQ(League().HumanPlayer()->points, 33 + 4);
    EXPECT_FALSE(result.isWin);
    EXPECT_EQ(result.ballsWon, 10);
    // The rank is read after the report, and the reward has to agree with the standings that
    // already include this result.
    int place = League().RankForMember(*League().HumanPlayer());
    EXPECT_EQ(result.addedScore, (7 - place) * 5 + 100);

    // A win reported as 11-11 is recorded 11-10.
    MyLeagueMemberDAO& next = *League().NextOpponent();
    const MyLeagueMemberDAO nextStart = next;
    League().AdvanceToNextRound();
    League().ReportGameScore(true, 11, 11);
    EXPECT_EQ(next.points, nextStart.points + 10);
    // The win credited by the advance is taken back once the human is reported as the winner.
    EXPECT_EQ(next.wins, nextStart.wins);
}

TEST_F(ProgressionTest, AResultBeforeAnyRoundNeverLeavesANegativeWinCount) {
    League().CreateLeagueWithFlag(0, "你", 0);
    // No round was advanced, so member 1 holds no credited win to take back. It must still end
    // with the one win and 11 points of this result.
    League().ReportGameScore(false, 3, 11);
    EXPECT_EQ(League().model.machesPlayed, 1);
    for (const auto& m : League().model.participants) EXPECT_GE(m.wins, 0);
    EXPECT_EQ(League().model.participants[1].wins, 1);
    EXPECT_EQ(League().model.participants[1].points, 11);
}

TEST_F(ProgressionTest, AHumanLevelWithAComputerPlayerIsPlacedAbove) {
    League().CreateLeagueWithFlag(0, "你", 0);
    auto& members = League().model.participants;
    // Everyone is level on wins and points, then member 5 gets one point more. It must come first
    // on points alone, and the human must lead the six who remain level.
    for (auto& m : members) m.wins = 2, m.points = 20;
    members[5].points = 21;
    auto list = League().CreateListSortedByRank();
    EXPECT_EQ(list[0], &members[5]);
    EXPECT_EQ(list[1], &members[0]);
}

TEST_F(ProgressionTest, StartingALeagueMatchSetsAThirtyMinuteWait) {
    League().CreateLeagueWithFlag(0, "你", 0);
    EXPECT_TRUE(League().isNextMatchActive());
    League().AdvanceToNextRound();  // the match is then abandoned: nothing is reported
    EXPECT_FALSE(League().isNextMatchActive());
    EXPECT_EQ(League().TimeTillNextMatchActive(), 30 * ticks::kPerMinute);
    // One tick past the thirty minutes is tested, so the exact boundary is not fixed by this
    // check.
    ticks::OverrideNow(kNow + 30 * ticks::kPerMinute + 1);
    EXPECT_TRUE(League().isNextMatchActive());
    EXPECT_EQ(League().DaysSinceLeagueStart(), 0);
    ticks::OverrideNow(kNow + 3 * ticks::kPerDay);
    EXPECT_EQ(League().DaysSinceLeagueStart(), 3);
}

TEST_F(ProgressionTest, TheDefinitionWindowStopsAtTheLastSeven) {
    KeepDefinitions(8);
    // With a full table this level would use difficulties 5 to 11. Only eight definitions are
    // kept, so the window moves back to 1 to 7.
    League().CreateLeagueWithFlag(0, "你", 1);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(League().model.participants[i].difficulty, i);
    KeepDefinitions(5);
    // Five definitions cannot fill seven places with different entries, yet all seven members must
    // still get one from the short table.
    League().CreateLeagueWithFlag(0, "你", 4);
    for (int i = 1; i <= 7; ++i) EXPECT_LE(League().model.participants[i].difficulty, 4);
}

TEST_F(ProgressionTest, LeagueNamesByLevel) {
    // From level 3 on, the number in the name is the level minus one, so level 3 gives 2 and level
    // 6 gives 5.
    const std::vector<std::pair<int, std::string>> names = {
        {0, "C 联赛"}, {1, "B 联赛"}, {2, "A 联赛"}, {3, "联赛 2"}, {6, "联赛 5"}};
    for (const auto& [level, name] : names)
        EXPECT_EQ(LeagueController::LeagueNameForLevel(level).str(), name);
    EXPECT_EQ(League().LeagueName().str(), "C 联赛");
    EXPECT_FALSE(League().isLeagueInProgress());
}
