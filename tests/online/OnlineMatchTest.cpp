// Whole online matches: two copies of the program, each with its own data folder and its
// scripted person, meet on a room server this test starts on a free loopback port.
#include <cstdio>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "tests/online/GameRun.h"
#include "tests/support/LinkProxy.h"
#include "tests/support/RoomServer.h"
#include "tests/support/TestWorld.h"

using online_test::GameRun;

namespace {

// Fast enough for a test, slow enough that messages still matter to the ball clock.
const char* kPace = "20";
constexpr double kMatchSeconds = 240.0;

const std::vector<std::string> kShared = {"point ", "final:"};

class OnlineMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = testing_support::MakeTempDir("courthero-online");
        std::string err = server_.Start();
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
                                         kPace,
                                         "--data-dir",
                                         (base_ / name).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<GameRun>(args);
    }

    static void ExpectSameMatch(GameRun& a, GameRun& b, int matches) {
        const auto la = a.linesStartingWith(kShared), lb = b.linesStartingWith(kShared);
        EXPECT_EQ(la, lb) << "the two sides saw different points";
        EXPECT_EQ(a.linesStartingWith({"final:"}).size(), static_cast<std::size_t>(matches));
        EXPECT_GE(la.size(), static_cast<std::size_t>(11 * matches + matches));
        // One side serves first, the other receives.
        EXPECT_NE(a.linesStartingWith({"matched with"}), b.linesStartingWith({"matched with"}));
    }

    std::filesystem::path base_;
    testing_support::RoomServer server_;
};

}  // namespace

TEST_F(OnlineMatchTest, TwoPlayersAgreeOnEveryPointAndARematchOnBothSidesPlaysAgain) {
    auto a = Play("a", server_.url(), 11, {"--rematch"});
    auto b = Play("b", server_.url(), 12, {"--rematch"});
    EXPECT_EQ(a->Wait(kMatchSeconds * 2), 0);
    EXPECT_EQ(b->Wait(kMatchSeconds * 2), 0);
    ExpectSameMatch(*a, *b, 2);
    EXPECT_EQ(a->linesStartingWith({"rematch"}).size(), 1u);
    EXPECT_EQ(b->linesStartingWith({"rematch"}).size(), 1u);
    // Two matches, each won by one side: the records add up to two wins and two losses.
    auto record = [](GameRun& r) { return r.linesStartingWith({"online record:"}).back(); };
    const std::string ra = record(*a), rb = record(*b);
    int wa = 0, la = 0, wb = 0, lb = 0;
    ASSERT_EQ(std::sscanf(ra.c_str(), "online record: %d wins, %d losses", &wa, &la), 2) << ra;
    ASSERT_EQ(std::sscanf(rb.c_str(), "online record: %d wins, %d losses", &wb, &lb), 2) << rb;
    EXPECT_EQ(wa + la, 2);
    EXPECT_EQ(wa, lb);
    EXPECT_EQ(wb, la);
}

TEST_F(OnlineMatchTest, AnOpponentLeavingMidRallyEndsTheMatchAsAForfeitWin) {
    auto a = Play("a", server_.url(), 21);
    auto b = Play("b", server_.url(), 22);
    ASSERT_TRUE(a->WaitForLine("point 2:", kMatchSeconds)) << "no second point";
    // In the rally after the second point (or its serve): the program is gone without a word.
    a->Kill();
    EXPECT_EQ(b->Wait(60.0), 0);
    EXPECT_EQ(b->linesStartingWith({"forfeit:"}).size(), 1u);
    EXPECT_TRUE(b->linesStartingWith({"final:"}).empty());
    // Saved: a restart of the program sees the win.
    EXPECT_EQ(b->linesStartingWith({"online record:"}),
              std::vector<std::string>{"online record: 1 wins, 0 losses"});
}

TEST_F(OnlineMatchTest, WithAHundredMillisecondsEachWayBothSidesStillAgree) {
    testing_support::LinkProxy proxy(server_.port(), 100, 20);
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
        std::printf("through the delay proxy, %s\n", ping[0].c_str());
        EXPECT_GT(ms, 150) << ping[0];
        EXPECT_LT(ms, 320) << ping[0];
    }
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
