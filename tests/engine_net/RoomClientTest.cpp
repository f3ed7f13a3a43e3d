// The room client against the real room server, started on a free loopback port for the suite.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/RoomClient.h"
#include "tests/support/RoomServer.h"

using engine::RoomClient;
using engine::RoomConnectionState;
using engine::RoomEvent;

namespace {

// One client and everything it has reported so far.
struct Peer {
    // Created with default options. A test that needs others replaces the client before it joins.
    std::unique_ptr<RoomClient> client = RoomClient::Create();
    RoomConnectionState state = RoomConnectionState::Idle;
    int others = 0;
    std::vector<std::vector<std::uint8_t>> received;

    // Drains the client's pending events into the fields. State and member count keep the latest
    // value, while messages are appended in order of arrival.
    void Pump() {
        for (auto& e : client->Poll()) {
            if (e.kind == RoomEvent::Kind::State) state = e.state;
            if (e.kind == RoomEvent::Kind::Members) others = e.otherMembers;
            if (e.kind == RoomEvent::Kind::Message) received.push_back(e.bytes);
        }
    }
};

// Polls the listed peers about every 5 ms and tests the condition after each round; false means
// that the time ran out. A peer left out of the list keeps its old fields, so each one the
// condition reads must be listed.
bool WaitFor(std::vector<Peer*> peers, const std::function<bool()>& done, double seconds = 8.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (auto* p : peers) p->Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class RoomClientTest : public ::testing::Test {
protected:
    // The server is started once and shared by the suite, so the tests separate themselves by app
    // string. A start error is stored here and reported by SetUp.
    static void SetUpTestSuite() {
        server_ = new testing_support::RoomServer();
        // The flood test depends on this limit of 60 messages per second; the other tests of the
        // suite send far fewer.
        startError_ = server_->Start({{"COURTHERO_MAX_MESSAGES_PER_SECOND", "60"}});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(startError_, "") << startError_; }

    static void Join(Peer& p, const std::string& app) { p.client->Connect(server_->url(), "match", app); }

    static testing_support::RoomServer* server_;
    static std::string startError_;
};
testing_support::RoomServer* RoomClientTest::server_ = nullptr;
std::string RoomClientTest::startError_;

}  // namespace

TEST_F(RoomClientTest, TwoPlayersOfOneVersionShareARoomAndExchangeWholeMessages) {
    Peer a, b;
    Join(a, "pair-test");
    Join(b, "pair-test");
    // Sending starts only when both have counted each other, so no message goes out before there
    // is a member to receive it.
    ASSERT_TRUE(WaitFor({&a, &b}, [&] { return a.others == 1 && b.others == 1; }));
    EXPECT_EQ(a.state, RoomConnectionState::Joined);

    std::vector<std::uint8_t> big(1024);
    // The pattern takes the low byte of i * 7, so i = 37 gives 259 and is stored as 3.
    // Neighbouring bytes differ, which makes a shifted or damaged message fail the comparison.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    a.client->Send(std::vector<std::uint8_t>{1, 2, 3});
    a.client->Send(big);
    b.client->Send(std::vector<std::uint8_t>{9});
    // Waits for counts and leaves the content to the checks below, which also fix the order of a's
    // two messages.
    ASSERT_TRUE(WaitFor({&a, &b}, [&] { return b.received.size() == 2 && a.received.size() == 1; }));
    EXPECT_EQ(b.received[0], (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(b.received[1], big);
    EXPECT_EQ(a.received[0], std::vector<std::uint8_t>{9});

    // Leaving tells the other member.
    a.client->Close();
    // a stays in the list after Close, because its Closed state is seen only when its events are
    // polled.
    ASSERT_TRUE(WaitFor({&a, &b}, [&] { return b.others == 0 && a.state == RoomConnectionState::Closed; }));
}

TEST_F(RoomClientTest, OtherVersionsAndThirdPlayersGetRoomsOfTheirOwn) {
    Peer a, b, other, third;
    Join(a, "trio-test");
    Join(other, "trio-test-2");
    // a has its seat before b asks for one with the same app string, while the peer with the other
    // string must not be paired with it.
    ASSERT_TRUE(WaitFor({&a, &other}, [&] {
        return a.state == RoomConnectionState::Joined && other.state == RoomConnectionState::Joined;
    }));
    Join(b, "trio-test");
    // The pair must be complete before the third player joins; otherwise the third could take the
    // place meant for b.
    ASSERT_TRUE(WaitFor({&a, &b}, [&] { return a.others == 1 && b.others == 1; }));
    Join(third, "trio-test");
    ASSERT_TRUE(WaitFor({&third}, [&] { return third.state == RoomConnectionState::Joined; }));
    a.client->Send(std::vector<std::uint8_t>{42});
    ASSERT_TRUE(WaitFor({&a, &b, &other, &third}, [&] { return b.received.size() == 1; }));
    // Nothing of a's room may reach the others. A marker sent to each of them after b has a's
    // message proves it: the server relayed a's message before it read the marker, and a
    // session's messages arrive in order, so anything misrouted would come before the marker.
    Peer otherMate, thirdMate;
    Join(otherMate, "trio-test-2");
    Join(thirdMate, "trio-test");
    // Each of the two remaining rooms now has a sender for its marker, and all four have been
    // counted as members.
    ASSERT_TRUE(WaitFor({&other, &third, &otherMate, &thirdMate}, [&] {
        return other.others == 1 && otherMate.others == 1 && third.others == 1 && thirdMate.others == 1;
    }));
    const std::vector<std::uint8_t> marker{0x4D};
    otherMate.client->Send(marker);
    thirdMate.client->Send(marker);
    // a and b are polled as well, so that their member counts checked below are current and would
    // show a player who had wrongly joined.
    ASSERT_TRUE(WaitFor({&a, &b, &other, &third},
                        [&] { return !other.received.empty() && !third.received.empty(); }));
    // Compares the whole list, so a stray message before the marker fails the test as surely as a
    // missing marker.
    EXPECT_EQ(other.received, std::vector<std::vector<std::uint8_t>>{marker});
    EXPECT_EQ(third.received, std::vector<std::vector<std::uint8_t>>{marker});
    EXPECT_EQ(a.others, 1) << "the third player did not join a's room";
    EXPECT_EQ(b.others, 1);
}

TEST_F(RoomClientTest, AFlooderIsDisconnectedAndTheServerGoesOn) {
    Peer flooder, victim;
    Join(flooder, "flood-test");
    Join(victim, "flood-test");
    ASSERT_TRUE(WaitFor({&flooder, &victim}, [&] { return flooder.others == 1 && victim.others == 1; }));
    // 300 messages queued in a tight loop are five times what the server allows in a second.
    for (int i = 0; i < 300; ++i) flooder.client->Send(std::vector<std::uint8_t>{7});
    // The cut has to show on both sides: the victim's room empties, and the flooder's session ends
    // as either closed or failed.
    ASSERT_TRUE(WaitFor({&flooder, &victim}, [&] {
        return victim.others == 0 &&
               (flooder.state == RoomConnectionState::Closed || flooder.state == RoomConnectionState::Error);
    }));
    // Some messages may get through before the limit strikes, but not all 300.
    EXPECT_LT(victim.received.size(), 300u);

    // A new pair in a room of its own shows that the server still seats players and relays after
    // the cut.
    Peer c, d;
    Join(c, "after-flood");
    Join(d, "after-flood");
    ASSERT_TRUE(WaitFor({&c, &d}, [&] { return c.others == 1 && d.others == 1; }));
    c.client->Send(std::vector<std::uint8_t>{5});
    EXPECT_TRUE(WaitFor({&c, &d}, [&] { return d.received.size() == 1; }));
}

TEST_F(RoomClientTest, AnOversizedMessageCostsItsSenderTheSession) {
    Peer sender, victim;
    // Raises the client's own limit to 65536 bytes, so that it is not what stops the 5000-byte
    // message. This must come before Join, since it replaces the client.
    sender.client = RoomClient::Create({.maxMessageBytes = 64 * 1024});
    Join(sender, "oversize-test");
    Join(victim, "oversize-test");
    ASSERT_TRUE(WaitFor({&sender, &victim}, [&] { return sender.others == 1 && victim.others == 1; }));
    sender.client->Send(std::vector<std::uint8_t>(5000, 1));
    // Waits on the victim's side: the member count falls to 0 once the server has dropped the
    // sender.
    ASSERT_TRUE(WaitFor({&sender, &victim}, [&] { return victim.others == 0; }));
    EXPECT_TRUE(victim.received.empty());
    // Checks just that the session is no longer joined, not which state followed.
    EXPECT_NE(sender.state, RoomConnectionState::Joined);
}

TEST_F(RoomClientTest, TheRoundTripIsMeasured) {
    Peer a;
    Join(a, "ping-test");
    // A value of 0 or more counts as a measurement, so the client has to report a negative one
    // until its first echo is answered.
    ASSERT_TRUE(WaitFor(
        {&a}, [&] { return a.client->roundTripMs() >= 0.0f; }, 5.0));
    EXPECT_LT(a.client->roundTripMs(), 500.0f);
}

TEST(RoomClientErrorsTest, UnreachableOrUnreadableServersEndInError) {
    // In turn: a free port where nothing is expected to listen, a secure address on port 1, an
    // address without a host, and a port that is not a number. Failed connections and unreadable
    // addresses must both arrive as the Error state through Poll.
    const std::string cases[] = {"ws://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()),
                                 "wss://127.0.0.1:1", "ws://:99", "ws://host:notaport"};
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        // A fresh peer for each address, so an Error left by the previous case cannot satisfy the
        // wait.
        Peer p;
        p.client->Connect(url, "match", "x");
        EXPECT_TRUE(WaitFor({&p}, [&] { return p.state == RoomConnectionState::Error; }));
        p.client->Send(std::vector<std::uint8_t>{1});  // harmless once ended
    }
}

TEST(RoomServerLimitsTest, ALonePlayersRoomIsKeptWhileItWaits) {
    // Only a room whose match nobody plays is closed as idle; a player waiting for an opponent
    // sends nothing but its echo, and keeps its room.
    testing_support::RoomServer server;
    // Uses a server of its own because the idle limit of one second would also apply to the other
    // tests' rooms.
    std::string err = server.Start({{"COURTHERO_IDLE_ROOM_SECONDS", "1"}});
    ASSERT_EQ(err, "") << err;
    Peer quiet;
    quiet.client->Connect(server.url(), "match", "idle-test");
    ASSERT_TRUE(WaitFor({&quiet}, [&] { return quiet.state == RoomConnectionState::Joined; }));
    // Here the timeout is the success: for 3 s, three times the idle limit, the state must not
    // leave Joined.
    EXPECT_FALSE(WaitFor(
        {&quiet}, [&] { return quiet.state != RoomConnectionState::Joined; }, 3.0));
}
