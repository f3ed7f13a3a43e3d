// Whole headless matches between two computer players: the result obeys the rules of the game,
// and the simulator replays a seed exactly.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/HeadlessRunner.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/AiMatchController.h"
#include "match/MatchSimulator.h"
#include "physics/Ball.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerGameMode.h"
#include "shop/catalogue/ShopItems.h"
#include "tests/support/ComputerMatchWorld.h"

namespace {

class WholeMatch : public testing_support::ComputerMatchWorld {};

TEST_F(WholeMatch, ElevenPointMatchObeysTheRules) {
    engine::Random::Seed(7);
    AiMatchController* c = BuildAiMatch(12, 14);
    ASSERT_TRUE(engine::HeadlessRunner::RunUntil([c] { return c->isGameDone; }, 60 * 60 * 20));
    const auto& pts = c->points;
    ASSERT_FALSE(pts.empty());

    EXPECT_EQ(pts.front().server, 0) << "tag 0 serves the first point";
    for (std::size_t i = 1; i < pts.size(); ++i)
        EXPECT_EQ(pts[i].server, pts[i - 1].winner) << "point " << i << ": the point winner serves next";
    for (const auto& p : pts) {
        EXPECT_GE(p.strokes, 1) << "every point starts with a serve";
        // A point goes to the hitter only when the ball came down in on the receiver's half.
        const int lastHitter = (p.server + p.strokes + 1) % 2;
        EXPECT_EQ(p.winner, p.reason == FaultReason::PointWon ? lastHitter : 1 - lastHitter);
    }

    const TableTennisScores& s = c->score;
    const int winner = s.WinnerTag(), loser = 1 - winner;
    EXPECT_EQ(s.games[winner], 1);
    EXPECT_EQ(s.games[loser], 0);
    EXPECT_GE(s.totalScores[winner], 11);
    EXPECT_GE(s.totalScores[winner], s.totalScores[loser] + 2);
    EXPECT_TRUE(s.totalScores[winner] == 11 || s.totalScores[winner] == s.totalScores[loser] + 2)
        << "the game ends as soon as it is won";
    EXPECT_EQ(s.totalScores[0] + s.totalScores[1], static_cast<int>(pts.size()));
    EXPECT_EQ(pts.back().winner, winner);
    EXPECT_EQ(s.scores, (std::array<int, 2>{0, 0})) << "the won game was credited at once";

    // Nothing is awarded after the match is over.
    engine::HeadlessRunner::RunFrames(300);
    EXPECT_EQ(c->points.size(), pts.size());
}

TEST_F(WholeMatch, ParkingTheBallBetweenPointsAndNotTurningItChangeNoPoint) {
    // The simulator puts the ball away once a point is decided and leaves it unturned as it
    // flies; a watched match lets it fly on and face its flight. Nothing of the match may read a
    // ball out of play or its facing, so all play the same points.
    auto play = [](bool park, bool face = true) {
        engine::World::Reset();
        engine::Random::Seed(11);
        auto parameters = std::make_shared<MatchParameters>();
        parameters->numPointsInGame = 5;
        MatchController::SetInitParameters(parameters);
        AiMatchController* c = BuildAiMatch(9, 13);
        c->parkBallBetweenPoints = park;
        c->ball->facesFlight = face;
        EXPECT_TRUE(engine::HeadlessRunner::RunUntil([c] { return c->isGameDone; }, 60 * 60 * 20));
        std::vector<AiMatchController::PointRecord> points = c->points;
        return points;
    };
    const auto loose = play(false);
    ASSERT_GE(loose.size(), 5u);
    for (const auto& parked : {play(true), play(true, false)}) {
        ASSERT_EQ(loose.size(), parked.size());
        for (std::size_t i = 0; i < loose.size(); ++i) {
            EXPECT_EQ(loose[i].winner, parked[i].winner) << i;
            EXPECT_EQ(loose[i].strokes, parked[i].strokes) << i;
            EXPECT_EQ(loose[i].reason, parked[i].reason) << i;
            EXPECT_EQ(loose[i].gameTime, parked[i].gameTime) << i;
        }
    }
}

std::string Simulate(std::uint64_t seed, bool json) {
    SimulateOptions o;
    o.matches = 2;  // the second match checks that each match gets its own seed
    o.opponentI = 10;
    o.opponentJ = 15;
    o.seed = seed;
    o.json = json;
    o.numPointsInGame = 3;  // short games keep the suite fast; the rules are the same
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulateCommand(o, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // The wall time is the only line that may differ between runs.
    std::istringstream in(out.str());
    std::string line, kept;
    while (std::getline(in, line))
        if (line.find("wall") == std::string::npos) kept += line + "\n";
    return kept;
}

TEST_F(WholeMatch, SameSeedSameOutputAndAnotherSeedChangesIt) {
    const std::string a = Simulate(3, false);
    const std::string b = Simulate(3, false);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Simulate(4, false));
    EXPECT_NE(a.find("summary: 2 matches"), std::string::npos) << a;
    EXPECT_NE(a.find("faults Out"), std::string::npos) << a;
    const std::string json = Simulate(3, true);
    EXPECT_NE(json.find("{\"summary\":{\"matches\":2"), std::string::npos) << json;
}

// A small career of short matches in front of the shipped data: the person's rows follow its
// groups and take up its prizes as a person climbing it would.
class BalanceWithCareer : public WholeMatch {
protected:
    void SetUp() override {
        WholeMatch::SetUp();
        assets_ = testing_support::MakeTempDir("courthero-career");
        std::ofstream(assets_ / "PlayerCareer_d1.json") << R"({"groups": [
            {"name": "A", "playerDefs": [{"playerDef": 0, "gamesInSet": 1, "pointsIngame": 3},
                                         {"playerDef": 1, "gamesInSet": 1, "pointsIngame": 3}],
             "prizes": [{"name": "league", "prizeType": "League"}]},
            {"name": "B", "playerDefs": [{"playerDef": 2, "gamesInSet": 1, "pointsIngame": 3}],
             "prizes": [{"prizeType": "ShopItemRacket", "shopItemIndex": 1}]},
            {"name": "C", "playerDefs": [{"playerDef": 3, "gamesInSet": 1, "pointsIngame": 3},
                                         {"playerDef": 4, "gamesInSet": 1, "pointsIngame": 3}],
             "prizes": [{"prizeType": "ShopItemShoe", "shopItemIndex": 1},
                        {"prizeType": "ShopItemRacket", "shopItemIndex": 2}]},
            {"name": "D", "playerDefs": [{"playerDef": 5, "gamesInSet": 1, "pointsIngame": 3}], "prizes": []}]})";
        std::vector<std::filesystem::path> roots = engine::Paths::DataRoots();
        roots.insert(roots.begin(), assets_);
        engine::Paths::OverrideDataRoots(roots);
        CareerGameMode::Unload();
    }
    void TearDown() override {
        CareerGameMode::Unload();
        engine::Paths::ClearDataRootsOverride();
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
        WholeMatch::TearDown();
    }
    std::filesystem::path assets_;
};

TEST_F(BalanceWithCareer, ReportGivesMatchLengthsAndThePersonsRowPerGroupWithTheEquipmentWonBefore) {
    BalanceOptions o;
    o.definitions = {0, 5};
    o.matchesPerPair = 2;
    o.deterministic = false;  // with the wall time, checked below
    o.humanSigma = 0.04f;
    o.humanMatches = 2;
    o.humanMatchesAgainstStrongest = 0;
    std::ostringstream out, err;
    ASSERT_EQ(RunBalanceCommand(o, out, err), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("0-5 "), std::string::npos) << text;
    EXPECT_NE(text.find(" min\n"), std::string::npos) << text;
    // One line per group, named by the group and its opponents, played with what the prizes of
    // the groups before have put into use (the last racket won counts); then the groups with
    // better equipment once more on the starter's.
    const std::vector<std::string> lines = {
        "the scripted person (timing sigma 0.040 s, with the racket and shoes the career has given by then) "
        "against:",
        "  A (0,1), racket 0, shoes 0: wins ", "  B (2), racket 0, shoes 0: wins ",
        "  C (3,4), racket 1, shoes 0: wins ", "  D (5), racket 2, shoes 1: wins ",
        "for comparison, the same matches on the starter racket and shoes:",
        "  C (3,4), racket 0, shoes 0: wins ", "  D (5), racket 0, shoes 0: wins ",
        // Half the opponents are beaten after B: the cheapest step not given by then is shoe 1,
        // worn from C on; D is played with it anyway, as C's prize.
        "and with the first equipment step the career's balls buy once half its opponents are beaten (" +
            ShopItems::instance().GetShoe(1).name + ", " +
            std::to_string(ShopItems::instance().GetShoe(1).price) + " balls):",
        "  C (3,4), racket 1, shoes 1: wins "};
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = text.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << text;
        if (at == std::string::npos) break;
    }
    std::size_t rowsOfTwo = 0;
    for (std::size_t p = text.find(" % of 2, "); p != std::string::npos; p = text.find(" % of 2, ", p + 1))
        ++rowsOfTwo;
    EXPECT_EQ(rowsOfTwo, 7u) << "every row plays the matches asked for\n" << text;
    EXPECT_EQ(text.find("definition 25"), std::string::npos)
        << "no matches were asked for against the strongest";

    // The wall time covers the whole report, the person's matches included, and names its parts.
    double total = -1, roundRobin = -1, person = -1;
    const std::size_t wall = text.find("wall time ");
    ASSERT_NE(wall, std::string::npos) << text;
    ASSERT_EQ(std::sscanf(text.c_str() + wall,
                          "wall time %lf s (round robin %lf s, the scripted person's matches %lf s)", &total,
                          &roundRobin, &person),
              3)
        << text.substr(wall);
    EXPECT_GT(person, 0.0);
    EXPECT_GE(total + 2e-3, roundRobin + person) << text.substr(wall);  // each figure is rounded to 1 ms
}

TEST_F(BalanceWithCareer, TheStrongestAreMetInTheFormatAndWithTheEquipmentOfTheirGroup) {
    // With six definitions the strongest five are 1 to 5, all in the small career's 3-point games.
    PlayerDeffinition::instance().players.resize(6);
    BalanceOptions o;
    o.definitions = {0, 5};
    o.matchesPerPair = 1;
    o.deterministic = true;
    o.humanSigma = 0.04f;
    o.humanBias = 0.04f;
    o.humanMatches = 0;
    o.humanMatchesAgainstStrongest = 1;  // one each shows the format and the equipment
    std::ostringstream out, err;
    const int code = RunBalanceCommand(o, out, err);
    PlayerDeffinition::Unload();
    ASSERT_EQ(code, 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("the scripted person (timing sigma 0.040 s, 0.040 s late on average, with "),
              std::string::npos)
        << text;
    for (const char* row :
         {"  definition 1, racket 0, shoes 0: wins ", "  definition 2, racket 0, shoes 0: wins ",
          "  definition 4, racket 1, shoes 0: wins ", "  definition 5, racket 2, shoes 1: wins "}) {
        const std::size_t at = text.find(row);
        ASSERT_NE(at, std::string::npos) << row << "\n" << text;
        // A 3-point game lasts well under the three to four minutes of the 11-point game played
        // without a group (a single long rally can stretch one to nearly two).
        const std::size_t strokes = text.find(" strokes, ", at);
        ASSERT_NE(strokes, std::string::npos) << text;
        EXPECT_LT(std::stod(text.substr(strokes + 10)), 2.5) << text.substr(at, text.find('\n', at) - at);
    }
}

TEST_F(WholeMatch, DefaultRunChecksEveryDefinitionAgainstTheOneFiveBelowIt) {
    // Eight definitions: the table's stride keeps 2 and 7, so 5-0 and 6-1 are played beside it.
    PlayerDeffinition::instance().players.resize(8);
    BalanceOptions o;
    o.matchesPerPair = 1;
    o.deterministic = true;
    std::ostringstream out, err;
    const int code = RunBalanceCommand(o, out, err);
    PlayerDeffinition::Unload();
    ASSERT_EQ(code, 0) << err.str();
    const std::string text = out.str();
    const std::size_t list = text.find("each definition against the one five below it");
    ASSERT_NE(list, std::string::npos) << text;
    for (const char* pair : {"\n  5-0 ", "\n  6-1 ", "\n  7-2 "})
        EXPECT_NE(text.find(pair, list), std::string::npos) << pair << "\n" << text;
    EXPECT_EQ(text.find("\n   0 "), std::string::npos) << "the table itself keeps its stride\n" << text;
}

TEST_F(WholeMatch, UnusableOptionsGiveOneErrorLineAndNoMatch) {
    const int last = 25;  // the shipped list runs from 0 to 25
    struct Case {
        int matches, i, j;
    } cases[] = {{0, 1, 2}, {-3, 1, 2}, {1, -1, 2}, {1, 1, last + 1}, {200000, 1, 2}};
    for (const Case& c : cases) {
        SimulateOptions o;
        o.matches = c.matches;
        o.opponentI = c.i;
        o.opponentJ = c.j;
        std::ostringstream out, err;
        EXPECT_EQ(RunSimulateCommand(o, out, err), 2);
        EXPECT_EQ(out.str(), "") << "errors stay off the results stream";
        const std::string text = err.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    for (const std::vector<int>& defs :
         {std::vector<int>{3}, std::vector<int>{3, 99}, std::vector<int>{-1, 4}}) {
        BalanceOptions o;
        o.definitions = defs;
        std::ostringstream out, err;
        EXPECT_EQ(RunBalanceCommand(o, out, err), 2);
        EXPECT_EQ(out.str(), "");
        const std::string text = err.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

}  // namespace
