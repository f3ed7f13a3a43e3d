// The room channel end to end: two channels on the real room server exchange match frames, and
// the legacy transport's manager queues its delayed sends.
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "net/RVNetworkLegacy.h"
#include "net/RVNetworkRoom.h"
#include "net/StandardDeserializer.h"
#include "tests/support/RoomServer.h"
#include "tests/support/TestWorld.h"

namespace {

// Pumps every listed room before each look at the condition, so one test thread can drive both
// ends of a conversation. It gives false once the time is up, which callers turn into a failure
// with ASSERT_TRUE.
bool PumpUntil(std::vector<RVNetworkRoom*> rooms, const std::function<bool()>& done, double seconds = 8.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (auto* r : rooms) r->Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class RoomChannelTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        std::string err = server_.Start();
        ASSERT_EQ(err, "") << err;
        // The address is known only once the server runs, so this has to follow Start and come
        // before a test starts a channel.
        RVNetworkRoom::SetServerUrl(server_.url());
    }
    void TearDown() override {
        // The address is set on the class, not on one channel, and would otherwise carry over into
        // the next test.
        RVNetworkRoom::SetServerUrl("");
        server_.Stop();
        TestWorld::TearDown();
    }
    testing_support::RoomServer server_;
};

}  // namespace

TEST_F(RoomChannelTest, FramesSentOnOneChannelArriveWholeOnTheOther) {
    RVNetworkRoom a, b;
    a.Init();
    b.Init();
    int joinedA = 0;
    a.onJoinedLobby = [&] { ++joinedA; };
    EXPECT_EQ(a.ConnectedPlayers(), 0);
    a.Start("room-channel-test");
    b.Start("room-channel-test");
    // Each side counts the others and not itself, so two channels in one room both report 1.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.ConnectedPlayers() == 1 && b.ConnectedPlayers() == 1; }));
    EXPECT_EQ(joinedA, 1);
    EXPECT_EQ(a.state(), RVNetworkState::ClientConnected);
    EXPECT_TRUE(a.JoinRandomRoom("room-channel-test"));

    MIntro intro;
    intro.version = 2;
    intro.myName = "甲";
    intro.timeStamp = 3.25f;
    intro.Send(a);
    a.Send(RVNetworkMessageType::HideIntro);
    MText{"好"}.Send(a);

    StandardDeserializer des;
    std::vector<std::string> seen;
    des.onIntro = [&](const MIntro& m) { seen.push_back("intro " + m.myName); };
    des.onText = [&](const std::string& t) { seen.push_back("text " + t); };
    int notified = 0;
    // No pump runs between the sends and this line, so the listener is in place before b takes the
    // frames in.
    b.AddOnMessageReceived([&](RVNetwork&) { ++notified; });
    // All three frames notify, HideIntro included. It is missing from the list compared below
    // because no handler that records it is set.
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return notified == 3; }));
    // One notification does not empty the store: frames are polled out one at a time until none is
    // left, in the order they were sent.
    while (b.PollMessage(des)) {
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"intro 甲", "text 好"}));

    // Leaving tells the other channel, which then counts nobody.
    a.StopServer();
    EXPECT_EQ(a.ConnectedPlayers(), 0);
    // Only b is pumped here. The leaving side dropped its count at once, while b has to hear of it
    // from the server, and that must not count as an error.
    ASSERT_TRUE(PumpUntil({&b}, [&] { return b.ConnectedPlayers() == 0; }));
    EXPECT_FALSE(b.isInError());
}

TEST_F(RoomChannelTest, NoServerMeansAnError) {
    // A loopback port picked as free has no server behind it, so the connection attempt itself has
    // to fail.
    RVNetworkRoom::SetServerUrl("ws://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort()));
    RVNetworkRoom a;
    a.Init();
    a.Start("nobody-here");
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.isInError(); }));
    // Capturing starts after the error has shown, so the message looked for can only come from the
    // Send below.
    engine::LogCapture log;
    a.Send(RVNetworkMessageType::StartServe);
    EXPECT_TRUE(log.Contains("not sent"));
}

class LegacyTransportTest : public testing_support::TestWorld {};

TEST_F(LegacyTransportTest, TheManagerQueuesDelayedSendsAndOtherwiseSendsNothing) {
    RVNetworkLegacy legacy;
    legacy.Init();
    ASSERT_NE(legacy.manager, nullptr);
    EXPECT_FALSE(legacy.isInError());
    engine::LogCapture log;
    legacy.Send(RVNetworkMessageType::StartServe);
    EXPECT_TRUE(log.Contains("调用 RPC"));
    // With the manager's initial delay a send goes straight to the logged call and leaves nothing
    // queued.
    EXPECT_TRUE(legacy.manager->delayList.empty());

    legacy.manager->delay = 0.2f;
    legacy.Send(RVNetworkMessageType::HideIntro);
    ASSERT_EQ(legacy.manager->delayList.size(), 1u);
    EXPECT_EQ(legacy.manager->delayList[0].bytes.size(), 12u);
    // The queued delay may stray from the set one by a quarter either way: 0.2 gives 0.15 to 0.25.
    // The extra 1e-6 allows for float rounding.
    EXPECT_GE(legacy.manager->delayList[0].delay, 0.15f - 1e-6f);
    EXPECT_LE(legacy.manager->delayList[0].delay, 0.25f + 1e-6f);

    legacy.manager->OnFailedToConnect();
    EXPECT_TRUE(legacy.isInError());
    // Frames the manager hands over are stored like any transport's.
    int notified = 0;
    legacy.AddOnMessageReceived([&](RVNetwork&) { ++notified; });
    // A bare frame of twelve bytes, whose first byte gives that same length. The transport is
    // already in error at this point, and the frame is stored and announced all the same, without
    // any pump.
    legacy.manager->onMessage.Raise(std::vector<std::uint8_t>{12, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(legacy.HasData());
}
