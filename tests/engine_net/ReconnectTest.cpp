// A broken link, as the room client meets it on the real server: a link cut and restored within
// the seat's grace comes back by itself and what was sent meanwhile arrives; one cut for longer,
// or a server that is gone, ends in an error; the other member hears of each.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/RoomClient.h"
#include "tests/support/LinkProxy.h"
#include "tests/support/RoomServer.h"

using engine::PeerStatus;
using engine::RoomClient;
using engine::RoomConnectionState;
using engine::RoomEvent;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr int kGraceSeconds = 2;

struct Member {
    explicit Member(double reconnectSeconds = 8.0) {
        engine::RoomClientOptions o;
        o.reconnectSeconds = reconnectSeconds;
        client = RoomClient::Create(o);
    }
    std::unique_ptr<RoomClient> client;
    std::vector<RoomConnectionState> states;
    std::vector<PeerStatus> peers;
    std::vector<Bytes> received;
    RoomConnectionState state = RoomConnectionState::Idle;
    int others = 0;

    void Pump() {
        for (auto& e : client->Poll()) {
            if (e.kind == RoomEvent::Kind::State) states.push_back(state = e.state);
            if (e.kind == RoomEvent::Kind::Peer) peers.push_back(e.peer);
            if (e.kind == RoomEvent::Kind::Message) received.push_back(e.bytes);
            if (e.kind == RoomEvent::Kind::Members) others = e.otherMembers;
        }
    }
    bool Saw(RoomConnectionState s) const {
        return std::find(states.begin(), states.end(), s) != states.end();
    }
};

bool WaitForMembers(std::vector<Member*> members, const std::function<bool()>& done, double seconds = 8.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (Member* m : members) m->Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// An introduction frame (the room starts a match, and holds seats, once both sent one).
Bytes Intro(char who) {
    Bytes f = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2,
               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, static_cast<std::uint8_t>(who)};
    f.resize(f.size() + 24, 0);
    f[0] = static_cast<std::uint8_t>(f.size());
    return f;
}

class ReconnectTest : public ::testing::Test {
protected:
    void SetUp() override { StartServer(kGraceSeconds); }
    void StartServer(int graceSeconds) {
        server_.Stop();
        const std::string err =
            server_.Start({{"COURTHERO_RECONNECT_SECONDS", std::to_string(graceSeconds)}});
        ASSERT_EQ(err, "") << err;
        proxy_ = std::make_unique<testing_support::LinkProxy>(server_.port());
    }

    // `a` through the proxy, `b` straight to the server, both introduced: a match is on.
    void Pair(Member& a, Member& b) {
        a.client->Connect("ws://127.0.0.1:" + std::to_string(proxy_->port()), "match", "reconnect-test");
        ASSERT_TRUE(WaitForMembers({&a}, [&] { return a.state == RoomConnectionState::Joined; }));
        b.client->Connect(server_.url(), "match", "reconnect-test");
        // The room relays only to a member it counts, which it does once that member acknowledged
        // its join: both hear of each other before either speaks.
        ASSERT_TRUE(WaitForMembers({&a, &b}, [&] {
            return b.state == RoomConnectionState::Joined && a.others == 1 && b.others == 1;
        }));
        a.client->Send(Intro('a'));
        b.client->Send(Intro('b'));
        ASSERT_TRUE(
            WaitForMembers({&a, &b}, [&] { return a.received.size() == 1 && b.received.size() == 1; }));
    }

    testing_support::RoomServer server_;
    std::unique_ptr<testing_support::LinkProxy> proxy_;
};

}  // namespace

TEST_F(ReconnectTest, ALinkCutAndRestoredWithinTheGraceComesBackAndWhatWasSentArrives) {
    Member a, b;
    Pair(a, b);
    proxy_->Cut();
    ASSERT_TRUE(WaitForMembers(
        {&a, &b}, [&] { return a.state == RoomConnectionState::Reconnecting && !b.peers.empty(); }));
    EXPECT_EQ(b.peers.front(), PeerStatus::Dropped);
    // Sent while the link is down: kept, and sent once it is back.
    a.client->Send(Bytes{7, 7, 7});
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    proxy_->Restore();
    ASSERT_TRUE(WaitForMembers(
        {&a, &b}, [&] { return a.state == RoomConnectionState::Joined && b.received.size() == 2; }))
        << "a came back: " << a.Saw(RoomConnectionState::Joined);
    EXPECT_EQ(b.received.back(), (Bytes{7, 7, 7}));
    EXPECT_EQ(b.peers, (std::vector<PeerStatus>{PeerStatus::Dropped, PeerStatus::Back}));
    EXPECT_FALSE(a.Saw(RoomConnectionState::Error));
    // The session goes on both ways, and can break and come back again (each join gives a new
    // token).
    b.client->Send(Bytes{9});
    ASSERT_TRUE(WaitForMembers({&a, &b}, [&] { return a.received.size() == 2; }));
    proxy_->Cut();
    ASSERT_TRUE(WaitForMembers({&a, &b}, [&] { return b.peers.size() == 3; }));
    proxy_->Restore();
    EXPECT_TRUE(WaitForMembers(
        {&a, &b}, [&] { return b.peers.size() == 4 && a.state == RoomConnectionState::Joined; }));
    EXPECT_GE(proxy_->connections(), 3);
}

TEST_F(ReconnectTest, ALinkThatFallsSilentIsGivenUpAndTakenBack) {
    // The server notices a silent link on its own clock too; the seat must still be held then.
    StartServer(10);
    Member a, b;
    Pair(a, b);
    // No socket says anything: the client notices the silence (its echo goes unanswered).
    proxy_->Freeze();
    ASSERT_TRUE(WaitForMembers(
        {&a, &b}, [&] { return a.state == RoomConnectionState::Reconnecting; }, 9.0));
    proxy_->Thaw();
    ASSERT_TRUE(WaitForMembers(
        {&a, &b}, [&] { return a.state == RoomConnectionState::Joined; }, 9.0));
    a.client->Send(Bytes{5});
    EXPECT_TRUE(WaitForMembers({&a, &b}, [&] { return b.received.size() == 2; }));
}

TEST_F(ReconnectTest, ALinkCutForLongerThanTheGraceEndsInAnErrorAndTheOtherHearsItLeft) {
    Member a(30.0), b;
    Pair(a, b);
    proxy_->Cut();
    ASSERT_TRUE(WaitForMembers(
        {&a, &b}, [&] { return b.peers.size() == 2; }, kGraceSeconds + 6.0));
    EXPECT_EQ(b.peers, (std::vector<PeerStatus>{PeerStatus::Dropped, PeerStatus::Left}));
    // Back on the network after the seat was given up: the server says so and a stops trying,
    // long before its own 30 s run out.
    proxy_->Restore();
    EXPECT_TRUE(WaitForMembers(
        {&a}, [&] { return a.state == RoomConnectionState::Error; }, 5.0));
    EXPECT_EQ(b.state, RoomConnectionState::Joined);
}

TEST_F(ReconnectTest, AServerThatIsGoneEndsEverySessionWithinItsWindow) {
    Member a(2.0), b(2.0);
    Pair(a, b);
    server_.Kill();
    // Nobody answers the returns; each gives up when its window is over.
    EXPECT_TRUE(WaitForMembers(
        {&a, &b},
        [&] { return a.state == RoomConnectionState::Error && b.state == RoomConnectionState::Error; }, 6.0));
    EXPECT_TRUE(a.Saw(RoomConnectionState::Reconnecting));
}

TEST_F(ReconnectTest, AServerThatStopsOnPurposeEndsTheSessionsAtOnce) {
    Member a(30.0), b(30.0);
    Pair(a, b);
    server_.Stop();
    EXPECT_TRUE(WaitForMembers(
        {&a, &b},
        [&] {
            return (a.state == RoomConnectionState::Closed || a.state == RoomConnectionState::Error) &&
                   (b.state == RoomConnectionState::Closed || b.state == RoomConnectionState::Error);
        },
        5.0));
}

TEST_F(ReconnectTest, LeavingOnPurposeIsALeaveNotADrop) {
    Member a, b;
    Pair(a, b);
    a.client->Close();
    ASSERT_TRUE(
        WaitForMembers({&a, &b}, [&] { return !b.peers.empty() && a.state == RoomConnectionState::Closed; }));
    EXPECT_EQ(b.peers, std::vector<PeerStatus>{PeerStatus::Left});
    EXPECT_FALSE(a.Saw(RoomConnectionState::Reconnecting));
}
