// Tournaments: the drawn bracket, computer matches, the human's results, places, medals and
// experience.
#include <algorithm>

#include <gtest/gtest.h>

#include "progression/TournamentController.h"
#include "social/OnlineRankings.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// One run through a tournament: the human's results go in, and the final place, the experience for
// each match and the medals are expected out.
struct PathCase {
    const char* name;
    int type;
    std::vector<bool> humanResults;  // one per match, in order
    // Zero-based: 0 is the winner, and a loss in the quarter-final gives 7.
    int place;
    std::vector<int> addedScores;
    int gold, silver, bronze;
};

class TournamentPathTest : public ProgressionTest, public ::testing::WithParamInterface<PathCase> {};

// Valid for types 0 to 2 only, since the lookup gives null for others and the result is
// dereferenced here.
Tournament& Cup(int type) {
    return *TournamentController::instance().TournamentForType(type);
}

}  // namespace

TEST_P(TournamentPathTest, PlacesExperienceAndMedals) {
    const PathCase& c = GetParam();
    Tournament& cup = Cup(c.type);
    cup.CreateTournament();
    std::vector<int> added;
    for (bool win : c.humanResults) {
        // Each result needs its own advance first: the advance opens the round and plays the
        // computer matches, then the human's result settles the rest.
        cup.AdvanceToNextRound();
        added.push_back(cup.ReportHumanScore(win).addedScore);
    }
    EXPECT_TRUE(cup.isTournamentComplete());
    EXPECT_EQ(cup.humanRanking(), c.place);
    EXPECT_EQ(added, c.addedScores);
    const MyScoreDAO& medals = *TournamentController::instance().scoreForTournament(c.type);
    EXPECT_EQ(medals.gold, c.gold);
    EXPECT_EQ(medals.silver, c.silver);
    EXPECT_EQ(medals.bronze, c.bronze);
    int total = 0;
    for (int a : added) total += a;
    // The profile starts without experience, so its score must equal the sum of the reported
    // gains, for WorldSilver 100 + 100 + 3000 = 3200.
    EXPECT_EQ(Profile().score, total);
}

// A match that does not end the tournament adds 100, even a lost semi-final. The last match adds
// the amount for the final place: 5000, 3000 and 1000 for the first three, and 500 for both fourth
// place and a quarter-final loss.
INSTANTIATE_TEST_SUITE_P(
    Tournament, TournamentPathTest,
    ::testing::Values(PathCase{"QuarterFinalLoss", 0, {false}, 7, {500}, 0, 0, 0},
                      PathCase{"WorldSilver", 1, {true, true, false}, 1, {100, 100, 3000}, 0, 1, 0},
                      PathCase{"OlympicGold", 2, {true, true, true}, 0, {100, 100, 5000}, 1, 0, 0},
                      PathCase{"FriendlyBronze", 0, {true, false, true}, 2, {100, 100, 1000}, 0, 0, 1},
                      PathCase{"FriendlyFourth", 0, {true, false, false}, 3, {100, 100, 500}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressionTest, LosingTheSemiFinalLeadsToATwoGameThirdPlacePlayoff) {
    Tournament& cup = Cup(TournamentController::Friendly);
    cup.CreateTournament();
    EXPECT_EQ(cup.CurrentRoundTag(), Tournament::RoundTag::QuarterFinals);
    // The human sits in slot 0 and first meets slot 1.
    EXPECT_EQ(cup.NextOpponent(), &cup.Participants()[1]);
    EXPECT_EQ(cup.numGamesInMatch(), 1);
    cup.AdvanceToNextRound();
    cup.ReportHumanScore(true);
    EXPECT_EQ(cup.NameForCurrentRound().str(), "半决赛");
    cup.AdvanceToNextRound();
    cup.ReportHumanScore(false);
    EXPECT_EQ(cup.CurrentRoundTag(), Tournament::RoundTag::ThirdPlacePlayoff);
    EXPECT_EQ(cup.NameForCurrentRound().str(), "季军争夺赛");
    EXPECT_EQ(cup.numGamesInMatch(), 2);
    MyLeagueMemberDAO* opponent = cup.NextOpponent();
    ASSERT_NE(opponent, nullptr);
    EXPECT_FALSE(opponent->isHuman);
    // The playoff opponent has won its quarter-final and lost its semi-final, so it holds exactly
    // one win.
    EXPECT_EQ(opponent->wins, 1);
    EXPECT_EQ(opponent->prevRank, 1);
    // The strongest computer player is in the final.
    int strongest = 0;
    for (const auto& m : cup.Participants()) strongest = std::max(strongest, m.difficulty);
    // Rounds count from zero, so 2 is the last one. The shuffle cannot upset the check: the human
    // has beaten only slot 1, the weakest draw, so the strongest player either beat the human in
    // the semi-final or won the other half.
    auto finalists = cup.ParticipantsForRound(2, true);
    ASSERT_EQ(finalists.size(), 2u);
    EXPECT_TRUE(finalists[0]->difficulty == strongest || finalists[1]->difficulty == strongest);
    EXPECT_FALSE(cup.isTournamentComplete());
    // While the tournament is still running the ranking is 8, one past the last real place, 7.
    EXPECT_EQ(cup.humanRanking(), 8);
}

TEST_F(ProgressionTest, TheBracketDrawsAWindowOfDefinitionsAndShufflesWithinTheSeeds) {
    // Pairs of tournament type and first definition. Each bracket takes seven definitions in a
    // row, so type 1 uses 6 to 12 and type 2 uses 12 to 18.
    const std::vector<std::pair<int, int>> windows = {{0, 0}, {1, 6}, {2, 12}};  // 26 definitions
    for (const auto& [type, first] : windows) {
        Tournament& cup = Cup(type);
        cup.CreateTournament();
        const auto& members = cup.Participants();
        ASSERT_EQ(members.size(), 8u);
        EXPECT_TRUE(members[0].isHuman);
        EXPECT_EQ(members[1].difficulty, first) << type;
        // Slots 2 and 3 share the next two definitions and slots 4 to 7 the last four. Only the
        // order inside each set is random, so both are sorted before comparing.
        std::vector<int> seeds = {members[2].difficulty, members[3].difficulty};
        std::vector<int> rest = {members[4].difficulty, members[5].difficulty, members[6].difficulty,
                                 members[7].difficulty};
        std::sort(seeds.begin(), seeds.end());
        std::sort(rest.begin(), rest.end());
        EXPECT_EQ(seeds, (std::vector<int>{first + 1, first + 2})) << type;
        EXPECT_EQ(rest, (std::vector<int>{first + 3, first + 4, first + 5, first + 6})) << type;
        // Right after the draw, points holds the member's slot number.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(members[i].points, i);
    }
    // With only eight definitions left there is no room to move the window, so all three types
    // draw definitions 0 to 6. TearDown unloads the trimmed list again.
    KeepDefinitions(8);
    for (int type = 0; type < 3; ++type) {
        Cup(type).CreateTournament();
        std::vector<int> drawn;
        for (const auto& m : Cup(type).Participants())
            if (!m.isHuman) drawn.push_back(m.difficulty);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << type;
    }
}

TEST_F(ProgressionTest, TheShuffleIsUniformOverItsSlots) {
    std::vector<int> firstSlotCounts(4, 0);
    for (int draw = 0; draw < 400; ++draw) {
        std::vector<MyLeagueMemberDAO> list(6);
        for (int i = 0; i < 6; ++i) list[i].difficulty = i;
        // The arguments are the first slot and the number of slots, so slots 2 to 5 are mixed
        // while 0 and 1 must stay put.
        Tournament::Shuffle(list, 2, 4);
        EXPECT_EQ(list[0].difficulty, 0);
        EXPECT_EQ(list[1].difficulty, 1);
        std::vector<int> tail = {list[2].difficulty, list[3].difficulty, list[4].difficulty,
                                 list[5].difficulty};
        std::sort(tail.begin(), tail.end());
        EXPECT_EQ(tail, (std::vector<int>{2, 3, 4, 5}));
        // Slot 2 can hold any value from 2 to 5; subtracting 2 turns it into a counter index from
        // 0 to 3.
        ++firstSlotCounts[list[2].difficulty - 2];
    }
    // An even shuffle puts each value in that slot about 100 times in 400 draws. The deviation is
    // near 9, so a limit of 60 leaves more than four deviations before chance alone fails the
    // test.
    for (int count : firstSlotCounts) EXPECT_GT(count, 60);
}

TEST_F(ProgressionTest, OfTwoEquallyStrongComputerPlayersTheLaterSlotWins) {
    Tournament& cup = Cup(TournamentController::Friendly);
    cup.CreateTournament();
    // A reference into the cup's own bracket. The edits must fall between the draw, which sets the
    // difficulties, and the advance, which plays the computer matches with them.
    auto& members = cup.Participants();
    members[2].difficulty = members[3].difficulty = 9;
    members[4].difficulty = 12;
    members[5].difficulty = 11;
    cup.AdvanceToNextRound();
    EXPECT_EQ(members[2].wins, 0);
    EXPECT_EQ(members[3].wins, 1);
    // In this pair the earlier slot wins with 12 against 11, so the later slot is preferred only
    // on a tie such as 9 against 9.
    EXPECT_EQ(members[4].wins, 1);
    EXPECT_EQ(members[5].wins, 0);
    EXPECT_EQ(members[1].wins, 0);  // the human's opponent waits for the real result
}

TEST_F(ProgressionTest, TournamentNamesFeesAndAnEmptyBracket) {
    EXPECT_EQ(TournamentController::tournamentName(1).str(), "世界锦标赛");
    // An unknown type falls back to the name of the friendly tournament, whereas TournamentForType
    // gives null for one.
    EXPECT_EQ(TournamentController::tournamentName(9).str(), "友谊赛");
    // Positions are zero-based, so position 4 is shown as rank 5.
    EXPECT_EQ(TournamentController::NameForPosition(4).str(), "排名 5");
    EXPECT_EQ(Cup(0).price(), 0);
    EXPECT_EQ(Cup(1).price(), 5);
    EXPECT_EQ(Cup(2).price(), 15);
    EXPECT_EQ(TournamentController::instance().TournamentForType(3), nullptr);
    // Before CreateTournament there is no opponent, and a reported win is ignored: it adds nothing
    // to the result or to the profile.
    Tournament& cup = Cup(2);
    EXPECT_FALSE(cup.IsTournamentCreated());
    EXPECT_EQ(cup.NextOpponent(), nullptr);
    EXPECT_EQ(cup.ReportHumanScore(true).addedScore, 0);
    EXPECT_EQ(Profile().score, 0);
}
