// Whole online matches: copies of the program, each with its own data folder and its scripted
// person, meet on a room server this test starts on a free loopback port; the network between
// them is a proxy the test can delay and cut, and the other side may be the test itself playing
// a peer that cheats or falls silent. The programs play at 20 times real time, so the proxy's
// delays are scaled by the same pace: every wait is a wait of the game's. Games go to three points
// (one, won by two, for the rematch): what the tests look at needs no whole match.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "net/MatchMessages.h"
#include "net/OnlineTexts.h"
#include "tests/online/FakePeer.h"
#include "tests/online/GameRun.h"
#include "tests/support/LinkProxy.h"
#include "tests/support/RoomServer.h"
#include "tests/support/TestWorld.h"

using online_test::GameRun;

namespace {

constexpr int kPace = 20;
constexpr int kPoints = 3;
// Far beyond a whole match at the pace; only a stuck program waits this long.
constexpr double kMatchSeconds = 60.0;
// How long the server holds a dropped player's seat, and how long a broken link tries to take
// it back, in these tests.
constexpr int kGraceSeconds = 3;

const std::vector<std::string> kShared = {"point ", "final:"};

struct Record {
    int wins = -1, losses = -1;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Record& r) {
    return o << r.wins << " wins, " << r.losses << " losses";
}

class OnlineMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("COURTHERO_TEST_SOURCE_DIR", COURTHERO_SOURCE_DIR, 0);  // unless ctest gave one
        base_ = testing_support::MakeTempDir("courthero-online");
        std::string err = server_.Start({{"COURTHERO_RECONNECT_SECONDS", std::to_string(kGraceSeconds)}});
        ASSERT_EQ(err, "") << err;
    }
    void TearDown() override {
        server_.Stop();
        std::filesystem::remove_all(base_);
    }

    std::unique_ptr<GameRun> Play(const std::string& name, const std::string& url, int seed,
                                  std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {COURTHERO_EXE,
                                         "--headless",
                                         "--demo",
                                         "--online",
                                         url,
                                         "--seed",
                                         std::to_string(seed),
                                         "--pace",
                                         std::to_string(kPace),
                                         "--data-dir",
                                         (base_ / name).string(),
                                         "--points",
                                         std::to_string(kPoints)};
        args.insert(args.end(), extra.begin(), extra.end());
        auto run = std::make_unique<GameRun>(
            args, std::map<std::string, std::string>{
                      {"COURTHERO_RECONNECT_SECONDS", std::to_string(kGraceSeconds)}});
        names_[run.get()] = name;
        return run;
    }

    // What the program's log says, for refusals and the like.
    std::string Log(const std::string& name) const {
        std::ifstream in(base_ / name / "courthero.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static Record LastRecord(GameRun& r) {
        Record rec;
        auto lines = r.linesStartingWith({"online record:"});
        if (!lines.empty())
            std::sscanf(lines.back().c_str(), "online record: %d wins, %d losses", &rec.wins, &rec.losses);
        return rec;
    }

    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    // Both printed the same points, and every point one side claimed the other confirmed.
    void ExpectSameMatch(GameRun& a, GameRun& b, int matches, int points = kPoints) const {
        const auto la = a.linesStartingWith(kShared), lb = b.linesStartingWith(kShared);
        EXPECT_EQ(la, lb) << "the two sides saw different points";
        EXPECT_EQ(a.linesStartingWith({"final:"}).size(), static_cast<std::size_t>(matches));
        const std::size_t played = a.linesStartingWith({"point "}).size();
        EXPECT_GE(played, static_cast<std::size_t>(points * matches));
        // One side serves first, the other receives.
        EXPECT_NE(a.linesStartingWith({"matched with"}), b.linesStartingWith({"matched with"}));
        const std::string logA = Log(names_.at(&a)), logB = Log(names_.at(&b));
        // Each point was claimed by one side and confirmed by the other.
        EXPECT_EQ(
            Count(logA, "Confirmed the opponent's point") + Count(logB, "Confirmed the opponent's point"),
            played);
        EXPECT_EQ(Count(logA, "Refused") + Count(logB, "Refused"), 0u);
    }

    // The results the server recorded, by outcome ("confirmed", "void").
    int ServerResults(const std::string& outcome) const {
        const std::string metrics = testing_support::HttpGet(server_.port(), "/metrics");
        const std::string key = "courthero_results_total{outcome=\"" + outcome + "\"} ";
        const auto at = metrics.find(key);
        return at == std::string::npos ? 0 : std::atoi(metrics.c_str() + at + key.size());
    }

    std::filesystem::path base_;
    testing_support::RoomServer server_;
    std::map<const GameRun*, std::string> names_;
};

}  // namespace

TEST_F(OnlineMatchTest, TwoPlayersAgreeOnEveryPointAndARematchOnBothSidesPlaysAgain) {
    auto a = Play("a", server_.url(), 11, {"--rematch", "--points", "1"});
    auto b = Play("b", server_.url(), 12, {"--rematch", "--points", "1"});
    EXPECT_EQ(a->Wait(kMatchSeconds), 0);
    EXPECT_EQ(b->Wait(kMatchSeconds), 0);
    ExpectSameMatch(*a, *b, 2, 2);
    EXPECT_EQ(a->linesStartingWith({"rematch"}).size(), 1u);
    EXPECT_EQ(b->linesStartingWith({"rematch"}).size(), 1u);
    // Two matches, each won by one side: the records add up to two wins and two losses.
    const Record ra = LastRecord(*a), rb = LastRecord(*b);
    EXPECT_EQ(ra.wins + ra.losses, 2);
    EXPECT_EQ(ra.wins, rb.losses);
    EXPECT_EQ(rb.wins, ra.losses);
}

TEST_F(OnlineMatchTest, ThroughADelayEachWayBothSidesStillAgree) {
    // 100 ms each way, at the programs' pace.
    testing_support::LinkProxy proxy(server_.port(), 100 / kPace, 20 / kPace);
    const std::string url = "ws://127.0.0.1:" + std::to_string(proxy.port());
    auto a = Play("a", url, 31);
    auto b = Play("b", url, 32);
    EXPECT_EQ(a->Wait(kMatchSeconds), 0);
    EXPECT_EQ(b->Wait(kMatchSeconds), 0);
    ExpectSameMatch(*a, *b, 1);
    for (GameRun* r : {a.get(), b.get()}) {
        auto ping = r->linesStartingWith({"ping:"});
        ASSERT_EQ(ping.size(), 1u);
        int ms = 0;
        std::sscanf(ping[0].c_str(), "ping: %d ms", &ms);
        EXPECT_GE(ms, 2 * 100 / kPace - 2) << ping[0];
        EXPECT_LT(ms, 100) << ping[0];
    }
}

TEST_F(OnlineMatchTest, ALinkCutMidRallyAndRestoredComesBackAndTheMatchFinishesAgreed) {
    testing_support::LinkProxy proxy(server_.port());
    auto a = Play("a", "ws://127.0.0.1:" + std::to_string(proxy.port()), 51);
    auto b = Play("b", server_.url(), 52);
    ASSERT_TRUE(a->WaitForLine("point 2:", kMatchSeconds)) << "no second point";
    // In the rally after the second point (or its serve).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    proxy.Cut();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    proxy.Restore();
    EXPECT_EQ(a->Wait(kMatchSeconds), 0);
    EXPECT_EQ(b->Wait(kMatchSeconds), 0);
    ExpectSameMatch(*a, *b, 1);
    EXPECT_TRUE(a->linesStartingWith({"ended:"}).empty());
    const Record ra = LastRecord(*a), rb = LastRecord(*b);
    EXPECT_EQ(ra.wins + ra.losses, 1);
    EXPECT_EQ(ra.wins, rb.losses);
    EXPECT_GE(proxy.connections(), 2) << "the link was not taken back";
    EXPECT_NE(Log("b").find("The opponent is back"), std::string::npos);
}

TEST_F(OnlineMatchTest, ALinkCutForLongerThanTheGraceIsTheStayersWinAndNothingForTheDropped) {
    testing_support::LinkProxy proxy(server_.port());
    auto a = Play("a", "ws://127.0.0.1:" + std::to_string(proxy.port()), 61);
    auto b = Play("b", server_.url(), 62);
    ASSERT_TRUE(a->WaitForLine("point 2:", kMatchSeconds)) << "no second point";
    proxy.Cut();
    EXPECT_EQ(a->Wait(kMatchSeconds), 0);
    EXPECT_EQ(b->Wait(kMatchSeconds), 0);
    EXPECT_EQ(a->linesStartingWith({"ended:"}), std::vector<std::string>{"ended: link lost"});
    EXPECT_EQ(b->linesStartingWith({"ended:"}), std::vector<std::string>{"ended: opponent forfeit"});
    EXPECT_EQ(LastRecord(*a), (Record{0, 0}));
    EXPECT_EQ(LastRecord(*b), (Record{1, 0}));
    // Both were told, in the game's words.
    EXPECT_EQ(a->linesStartingWith({"message: " + online_texts::kLinkLostTitle.str()}).size(), 1u);
    EXPECT_EQ(b->linesStartingWith({"message: " + online_texts::kForfeitTitle.str()}).size(), 1u);
}

TEST_F(OnlineMatchTest, AServerKilledMidMatchChangesNobodysRecord) {
    auto a = Play("a", server_.url(), 71);
    auto b = Play("b", server_.url(), 72);
    ASSERT_TRUE(a->WaitForLine("point 2:", kMatchSeconds)) << "no second point";
    server_.Kill();
    EXPECT_EQ(a->Wait(kMatchSeconds), 0);
    EXPECT_EQ(b->Wait(kMatchSeconds), 0);
    for (GameRun* r : {a.get(), b.get()}) {
        EXPECT_EQ(r->linesStartingWith({"ended:"}), std::vector<std::string>{"ended: link lost"});
        EXPECT_EQ(LastRecord(*r), (Record{0, 0}));
    }
}

TEST_F(OnlineMatchTest, APeerAwardingItselfPointsIsRefusedAndTheServerVoidsTheMatch) {
    auto honest = Play("honest", server_.url(), 81);
    online_test::FakePeer cheat(server_.url());
    ASSERT_TRUE(cheat.WaitForOpponent(10.0));
    cheat.Introduce(-1.0f);  // the smaller stamp: the honest side serves first
    ASSERT_TRUE(cheat.WaitForIntroduction(10.0));
    // Eleven points for itself in 220 ms, none of them its to decide.
    for (int i = 0; i < 11; ++i) {
        cheat.Send([](RVNetwork& n) { MAwardPoint{0, 1}.Send(n); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(honest->Wait(kMatchSeconds), 0);
    EXPECT_EQ(honest->linesStartingWith({"ended:"}), std::vector<std::string>{"ended: opponent cheated"});
    EXPECT_TRUE(honest->linesStartingWith({"point "}).empty()) << "a claimed point was credited";
    EXPECT_EQ(LastRecord(*honest), (Record{1, 0}));
    EXPECT_NE(Log("honest").find("Refused the opponent's point claim"), std::string::npos);
    // The server counted the two sides apart: no result for either.
    for (int i = 0; i < 100 && ServerResults("void") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ServerResults("void"), 1);
    EXPECT_EQ(ServerResults("confirmed"), 0);
}

TEST_F(OnlineMatchTest, AnOpponentWhoNeverStartsTheGameIsGivenUpWithinTheTimeOut) {
    auto honest = Play("honest", server_.url(), 91);
    online_test::FakePeer silent(server_.url());
    ASSERT_TRUE(silent.WaitForOpponent(10.0));
    silent.Introduce(1.0e6f);  // the larger stamp: it is to start the game, and never does
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(honest->Wait(kMatchSeconds), 0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(honest->linesStartingWith({"ended:"}), std::vector<std::string>{"ended: opponent silent"});
    EXPECT_EQ(LastRecord(*honest), (Record{0, 0}));
    // A minute of play at the pace, and a little for the program to end.
    EXPECT_LT(took, 60.0 / kPace + 3.0);
}

TEST_F(OnlineMatchTest, AServeThatNeverComesIsGivenUpWithinTheTimeOut) {
    auto honest = Play("honest", server_.url(), 92);
    online_test::FakePeer silent(server_.url());
    ASSERT_TRUE(silent.WaitForOpponent(10.0));
    silent.Introduce(1.0e6f);
    ASSERT_TRUE(silent.WaitForIntroduction(10.0));
    silent.Send([](RVNetwork& n) { n.Send(RVNetworkMessageType::HideIntro); });
    EXPECT_EQ(honest->Wait(kMatchSeconds), 0);
    EXPECT_EQ(honest->linesStartingWith({"ended:"}), std::vector<std::string>{"ended: opponent silent"});
    EXPECT_EQ(LastRecord(*honest), (Record{0, 0}));
}

TEST_F(OnlineMatchTest, AnArrivalThatNeverIntroducesItselfIsGivenUpByTheLobby) {
    auto honest = Play("honest", server_.url(), 93);
    online_test::FakePeer mute(server_.url());
    ASSERT_TRUE(mute.WaitForOpponent(10.0));
    EXPECT_EQ(honest->Wait(kMatchSeconds), 1);
    EXPECT_EQ(honest->linesStartingWith({"lobby: " + online_texts::kSilentTitle.str()}).size(), 1u);
    EXPECT_EQ(honest->linesStartingWith({"no match found"}).size(), 1u);
}

TEST_F(OnlineMatchTest, TwoServersOnOneRedisShareTheirLobby) {
    testing_support::RedisServer redis;
    std::string err = redis.Start();
    ASSERT_EQ(err, "") << err;
    testing_support::RoomServer one, two;
    ASSERT_EQ(one.Start({{"REDIS_URL", redis.url()}}), "");
    ASSERT_EQ(two.Start({{"REDIS_URL", redis.url()}}), "");
    auto a = Play("a", one.url(), 41);
    auto b = Play("b", two.url(), 42);
    EXPECT_EQ(a->Wait(kMatchSeconds), 0);
    EXPECT_EQ(b->Wait(kMatchSeconds), 0);
    ExpectSameMatch(*a, *b, 1);
}
