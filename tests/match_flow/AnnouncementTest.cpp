// What is announced after each point of a scripted match, and who serves next.
#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "match/MatchUI.h"
#include "progression/CareerGameMode.h"
#include "tests/match_flow/MatchFlowFixture.h"

namespace match_flow_test {
namespace {

// Arcade parameters without an opening show, so StartMatch leads straight to the first serve. The
// games argument is the number needed to win, so 2 means best of three.
std::shared_ptr<MatchParameters> Exhibition(int points, int games) {
    auto p = std::make_shared<MatchParameters>();
    p->gameMode = GameMode::GameModeArcade;
    p->numPointsInGame = points;
    p->numGamesInSet = games;
    p->player1Name = "你";
    p->player2Name = "Anna";
    return p;
}

// One scripted match. Headlines give tag 0's score first, and the next server is in each row the
// winner of the last point.
struct Sequence {
    const char* name;
    int points, games;
    std::vector<int> winners;            // tag of each point's winner, in order
    std::vector<std::string> lastTexts;  // the headlines of the last point
    int nextServer;                      // -1 when the match is over
    // GoogleTest finds this by argument lookup and prints the name for a failing parameter instead
    // of its raw bytes.
    friend void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }
};

class Announcements : public MatchFlowTest, public ::testing::WithParamInterface<Sequence> {};

// Expands {tag, count} runs into single points: {{1, 2}, {0, 3}} becomes 1, 1, 0, 0, 0, which ends
// at 3:2.
std::vector<int> Repeat(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [tag, n] : runs) out.insert(out.end(), static_cast<std::size_t>(n), tag);
    return out;
}

TEST_P(Announcements, FollowTheScoreAndTheServer) {
    const Sequence& s = GetParam();
    StartMatch(Exhibition(s.points, s.games));
    // The opening headline gives the match length, games first and then points.
    ASSERT_EQ(match->headlines, std::vector<std::string>{std::to_string(s.games) + " 场，" +
                                                         std::to_string(s.points) + " 分比赛"});
    EXPECT_EQ(server(), 0);
    for (int w : s.winners) {
        // Cleared before every point, so after the loop just the last point's headlines are left
        // to compare.
        match->headlines.clear();
        Point(w);
    }
    EXPECT_EQ(match->headlines, s.lastTexts) << s.name;
    if (s.nextServer < 0) {
        EXPECT_TRUE(match->isGameDone());
    } else {
        EXPECT_FALSE(match->isGameDone());
        EXPECT_EQ(server(), s.nextServer);
    }
}

// The runs decide who serves the last point as well as the score. In {{1, 9}, {0, 1}, {1, 1}} tag
// 0 wins the tenth point and so serves the eleventh; tag 1 reaches 1:10 on that serve and just the
// score is announced. The test names come from the index, because GoogleTest names may not hold
// the spaces and colons of the row names.
INSTANTIATE_TEST_SUITE_P(
    OneGame, Announcements,
    ::testing::Values(
        Sequence{"score, tag 0 first", 11, 1, Repeat({{1, 2}, {0, 3}}), {"3:2"}, 0},
        Sequence{
            "tag 0 at match point on its own serve", 11, 1, Repeat({{0, 10}}), {"10:0", "最后一分：你"}, 0},
        Sequence{"tag 0 at match point on the other's serve",
                 11,
                 1,
                 Repeat({{1, 9}, {0, 10}}),
                 {"10:9", "最后一分：你"},
                 0},
        Sequence{
            "tag 1 at game point on its own serve", 11, 1, Repeat({{1, 10}}), {"0:10", "只差一分：Anna"}, 1},
        Sequence{"tag 1 reaches game point on tag 0's serve: nothing",
                 11,
                 1,
                 Repeat({{1, 9}, {0, 1}, {1, 1}}),
                 {"1:10"},
                 1},
        Sequence{"deuce point is not a game point", 11, 1, Repeat({{0, 10}, {1, 10}}), {"10:10"}, 1},
        Sequence{"last point: the games, then the end", 11, 1, Repeat({{0, 11}}), {"比分 1:0"}, -1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Games to 3 points, two of them needed. A point that wins a game announces the games instead of
// the points: the decider goes 1:0, 1:1, 2:1, and then the match is over.
INSTANTIATE_TEST_SUITE_P(
    BestOfThree, Announcements,
    ::testing::Values(
        Sequence{"first game: the games, the winner serves on", 3, 2, Repeat({{1, 3}}), {"比分 0:1"}, 1},
        Sequence{"first game won on tag 0's serve by tag 1",
                 3,
                 2,
                 Repeat({{1, 2}, {0, 1}, {1, 1}}),
                 {"比分 0:1"},
                 1},
        Sequence{"second game restarts the points", 3, 2, Repeat({{0, 3}, {1, 1}}), {"0:1"}, 1},
        Sequence{"decider", 3, 2, Repeat({{0, 3}, {1, 3}, {0, 3}}), {"比分 2:1"}, -1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(MatchFlowTest, NetAndOutBothSayOutBeforeTheScore) {
    StartMatch(Exhibition(11, 1));
    match->headlines.clear();
    Point(1, FaultReason::Out);
    // The fault comes first and the score second, both from the same point.
    EXPECT_EQ(match->headlines, (std::vector<std::string>{"出界", "0:1"}));
    match->headlines.clear();
    // The referee credits a net ball to the receiver with the same reason.
    Point(0, FaultReason::Out);
    EXPECT_EQ(match->headlines, (std::vector<std::string>{"出界", "1:1"}));
}

TEST_F(MatchFlowTest, OpeningShowWaitsForItsButtonAndTagZeroServesFirst) {
    auto p = Exhibition(11, 1);
    auto opponent = std::make_shared<CareerPlayer>();
    opponent->description = "他的反手很强。";
    // Replaces the arcade settings with a career match of 1 game to 11 points against definition
    // 3. The described opponent brings up the opening show.
    p->SetCareer(opponent, {1, 11, 3}, {"你", 0});
    StartMatch(p);
    EXPECT_TRUE(match->showGame());
    EXPECT_EQ(match->activePlayerTag(), 1);
    EXPECT_TRUE(match->headlines.empty());
    EXPECT_EQ(match->servingPlayer(), nullptr);  // no serve during the show
    // Lets time pass to show that the show does not run out by itself; it takes the button to
    // start the serve.
    engine::HeadlessRunner::RunFrames(120);
    EXPECT_EQ(match->servingPlayer(), nullptr);

    ui->OnVSClick();
    EXPECT_FALSE(match->showGame());
    EXPECT_EQ(server(), 0);
    EXPECT_EQ(match->headlines, std::vector<std::string>{"1 场，11 分比赛"});
    ui->OnVSClick();  // a second press starts nothing new
    EXPECT_EQ(match->headlines.size(), 1u);
}

TEST_F(MatchFlowTest, HeadlinesWaitForTheirAnimationBeforeTheNextServe) {
    StartMatch(Exhibition(11, 1));
    // Switched off after the start, so the opening headline does not hold up the match and the
    // point's own headlines take their time.
    match->finishHeadlinesAtOnce = false;
    Point(1, FaultReason::Out);
    EXPECT_EQ(match->headlines.back(), "出界");
    EXPECT_EQ(server(), 0);  // still the old serve while "出界" plays
    // The new serve comes once the headlines have played. The limit of 600 makes a stuck queue
    // fail the test instead of hanging it.
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil([&] { return server() == 1; }, 600));
    EXPECT_EQ(match->headlines.back(), "0:1");
}

}  // namespace
}  // namespace match_flow_test
