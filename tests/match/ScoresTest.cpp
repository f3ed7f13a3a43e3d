/*
 * Checks the score keeper on its own, without a match: when a game or match is won, who is at game
 * or match point, how ties resolve and what a fresh keeper starts with. Some tests write the
 * scores straight into the keeper, while ScoringCases builds them point by point through Play.
 * There each point is credited first, and a game it wins is credited before the next point. Game
 * and match questions are therefore asked of a state in which a won game has already been turned
 * into a game credit.
 */
#include <gtest/gtest.h>

#include "match/TableTennisScores.h"

namespace {
// Plays a sequence of point winners ("0010...") through the crediting order the match uses.
TableTennisScores Play(const std::string& winners, int points = 11, int games = 1) {
    TableTennisScores s;
    s.numPointsInGame = points;
    s.numGamesInSet = games;
    for (char c : winners) {
        s.AwardPointTo(c - '0');
        // LeaderTag is read while the points still stand, since crediting the game sets them back
        // to 0:0. After eleven points for tag 0 the score is 0:0 in points and 1:0 in games.
        if (s.isGameWon()) s.AwardGameTo(s.LeaderTag());
    }
    return s;
}
std::string Repeat(const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
}
}  // namespace

TEST(ScoresTest, GameWonNeedsTheTargetAndATwoPointLead) {
    struct Case {
        int a, b;
        bool won;
    };
    for (Case c : {Case{10, 10, false},
                   {11, 10, false},
                   {12, 10, true},
                   {11, 9, true},
                   {9, 11, true},
                   {4, 0, true},
                   {3, 1, false},
                   {15, 13, true},
                   {0, 0, false}}) {
        TableTennisScores s;
        // Rows whose first score is 4 or 3 are played to 4 points, the rest to 11. So 4:0 is won
        // and 3:1 is not, while 11:10 reaches its target but lacks the lead.
        s.numPointsInGame = c.a == 4 || c.a == 3 ? 4 : 11;
        s.scores = {c.a, c.b};
        EXPECT_EQ(s.isGameWon(), c.won) << c.a << ":" << c.b;
    }
}

TEST(ScoresTest, ScoringCases) {
    struct Case {
        const char* name;
        std::string winners;
        // The number of games needed to win the match, not the number played: with 2, a 1:0 lead
        // leaves the match open and 2:0 ends it.
        int games;  // numGamesInSet
        // Scores restart with each game, but totals run through the match: 11 points and then 10
        // more give a score of 10 and a total of 21.
        int score0, score1, games0, games1, total0, total1;
        bool gamePoint0, gamePoint1, matchPoint0, matchPoint1, matchWon;
    };
    // Nine rounds of "01" give 9:9, and the last "0" makes it 10:9.
    const std::string tenNine = Repeat("01", 9) + "0";  // 10:9
    const Case cases[] = {
        {"10:9 leader at game point", tenNine, 1, 10, 9, 0, 0, 10, 9, true, false, true, false, false},
        {"game credited at once", tenNine + "0", 1, 0, 0, 1, 0, 11, 9, false, false, false, false, true},
        {"10:10 is nobody's game point", Repeat("01", 10), 1, 10, 10, 0, 0, 10, 10, false, false, false,
         false, false},
        {"11:10 after deuce", Repeat("01", 10) + "1", 1, 10, 11, 0, 0, 10, 11, false, true, false, true,
         false},
        {"first of two games", Repeat("0", 11), 2, 0, 0, 1, 0, 11, 0, false, false, false, false, false},
        {"1:0 in games, game point is match point", Repeat("0", 11) + Repeat("0", 10), 2, 10, 0, 1, 0, 21, 0,
         true, false, true, false, false},
        {"1:0 in games, the trailer's game point is not match point", Repeat("0", 11) + Repeat("1", 10), 2, 0,
         10, 1, 0, 11, 10, false, true, false, false, false},
        {"match of two games", Repeat("0", 22), 2, 0, 0, 2, 0, 22, 0, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        TableTennisScores s = Play(c.winners, 11, c.games);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.ScoreForPlayer(0), c.score0);
        EXPECT_EQ(s.ScoreForPlayer(1), c.score1);
        EXPECT_EQ(s.GamesForPlayer(0), c.games0);
        EXPECT_EQ(s.GamesForPlayer(1), c.games1);
        EXPECT_EQ(s.TotalScoreForPlayer(0), c.total0);
        EXPECT_EQ(s.TotalScoreForPlayer(1), c.total1);
        // A copy taken before the questions, to compare with afterwards.
        TableTennisScores before = s;
        EXPECT_EQ(s.isGamePoint(0), c.gamePoint0);
        EXPECT_EQ(s.isGamePoint(1), c.gamePoint1);
        EXPECT_EQ(s.isMatchPoint(0), c.matchPoint0);
        EXPECT_EQ(s.isMatchPoint(1), c.matchPoint1);
        EXPECT_EQ(s.isMatchWon(), c.matchWon);
        EXPECT_EQ(s.scores, before.scores) << "asking must change nothing";
        EXPECT_EQ(s.games, before.games);
        EXPECT_EQ(s.totalScores, before.totalScores);
    }
}

TEST(ScoresTest, TiesGoToTagOne) {
    TableTennisScores s;
    s.scores = {5, 5};
    EXPECT_EQ(s.LeaderTag(), 1);
    // WinnerTag goes by games where LeaderTag goes by points; both need tag 0 to be strictly ahead
    // to answer 0.
    s.games = {1, 1};
    EXPECT_EQ(s.WinnerTag(), 1);
    s.games = {2, 1};
    EXPECT_EQ(s.WinnerTag(), 0);
}

TEST(ScoresTest, StartsWithTheKeepersOwnDefaults) {
    TableTennisScores s;
    // The keeper's own target is 4, so a caller wanting 11 has to set it, as Play does.
    EXPECT_EQ(s.numPointsInGame, 4);
    EXPECT_EQ(s.numGamesInSet, 1);
    EXPECT_FALSE(s.isGameWon());
    EXPECT_FALSE(s.isMatchWon());
}
