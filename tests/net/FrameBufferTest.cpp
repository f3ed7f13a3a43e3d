// The receive buffer's rules: arrivals are stored whole and read in order, read frames make room
// for new ones, impossible frames are dropped with a log line, and no read leaves its frame.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "net/RVNetworkDebug.h"
#include "net/StandardDeserializer.h"
#include "tests/net/NetFixture.h"

using namespace net_test;
using T = RVNetworkMessageType;

namespace {

// Records the type of every frame dispatched.
struct TypeLog : RVNetworkDeserializer {
    std::vector<int> types;
    void Deserialize(T type, RVNetwork&) override { types.push_back(static_cast<int>(type)); }
};

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<int> DrainTypes(CapturingChannel& ch) {
    TypeLog log;
    for (int i = 0; i < 200 && ch.HasData(); ++i) ch.PollMessage(log);
    return log.types;
}

}  // namespace

TEST(FrameBufferTest, ArrivalsAreReadInOrder) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint8_t>> arrivals;
        std::vector<int> expected;
    } cases[] = {
        {"frames across two arrivals", {Frame(12, 3), Frame(16, 7)}, {3, 7}},
        {"many frames in one arrival", {Join({Frame(12, 0), Frame(20, 8), Frame(16, 13)})}, {0, 8, 13}},
        {"one, then two in one", {Frame(12, 4), Join({Frame(12, 5), Frame(12, 9)})}, {4, 5, 9}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingChannel ch;
        int notified = 0;
        ch.AddOnMessageReceived([&](RVNetwork&) { ++notified; });
        for (auto& a : c.arrivals) ch.StoreArrivingFrame(a);
        EXPECT_EQ(notified, static_cast<int>(c.arrivals.size()));
        EXPECT_EQ(DrainTypes(ch), c.expected);
    }
}

TEST(FrameBufferTest, PollReportsWhetherMoreFramesWait) {
    CapturingChannel ch;
    ch.StoreArrivingFrame(Join({Frame(12, 0), Frame(12, 3), Frame(12, 4)}));
    TypeLog log;
    EXPECT_TRUE(ch.PollMessage(log));
    EXPECT_TRUE(ch.PollMessage(log));
    EXPECT_FALSE(ch.PollMessage(log));
    EXPECT_FALSE(ch.PollMessage(log));  // nothing left: nothing dispatched
    EXPECT_EQ(log.types.size(), 3u);
}

TEST(FrameBufferTest, ReadFramesMakeRoomSoUnreadOnesAreNeverLostWhileThereIsRoom) {
    CapturingChannel ch;
    TypeLog log;
    engine::LogCapture captured;
    // Far more than 1024 bytes pass through, always with one frame waiting unread.
    ch.StoreArrivingFrame(Frame(100, 0));
    for (int i = 1; i <= 40; ++i) {
        ch.StoreArrivingFrame(Frame(100, i % 14));
        ch.PollMessage(log);
    }
    ch.PollMessage(log);
    ASSERT_EQ(log.types.size(), 41u);
    for (int i = 0; i <= 40; ++i) EXPECT_EQ(log.types[i], i % 14);
    EXPECT_FALSE(captured.Contains("Overflow"));
}

// Found by fuzzing: one arrival of several whole frames, together larger than the buffer, was
// copied past the buffer's end over its own length and cursor.
TEST(FrameBufferTest, AnArrivalLargerThanTheBufferKeepsOnlyTheFramesThatFit) {
    CapturingChannel ch;
    engine::LogCapture captured;
    ch.StoreArrivingFrame(Join({Frame(1000, 3), Frame(1000, 4), Frame(12, 5)}));
    EXPECT_TRUE(captured.Contains("beyond the receive buffer"));
    EXPECT_LE(ch.receiveBuffer().length, RVNetworkBuffer::kCapacity);
    EXPECT_EQ(DrainTypes(ch), std::vector<int>{3});
}

TEST(FrameBufferTest, AFullBufferOverflows) {
    struct Case {
        const char* name;
        bool dropArrivalOnOverflow;
        std::vector<int> expected;
    } cases[] = {
        {"emptied first, then the arrival is kept", false, {9}},
        {"the arrival is dropped when asked", true, {1, 2}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingChannel ch;
        ch.SetOnOverflow(c.dropArrivalOnOverflow);
        ch.StoreArrivingFrame(Frame(1000, 1));
        ch.StoreArrivingFrame(Frame(12, 2));  // exactly 12 bytes free: one spare byte is required
        engine::LogCapture captured;
        ch.StoreArrivingFrame(Frame(12, 9));
        EXPECT_TRUE(captured.Contains("Overflow"));
        EXPECT_EQ(DrainTypes(ch), c.expected);
    }
}

TEST(FrameBufferTest, ImpossibleFramesAreDroppedWithALogLine) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> arrival;
        std::vector<int> expected;
    } cases[] = {
        {"negative length", Frame(16, 7, -4), {}},
        {"shorter than its header", Frame(16, 7, 8), {}},
        {"longer than the buffer", Frame(16, 7, 4000), {}},
        {"longer than what arrived", Frame(16, 7, 40), {}},
        {"truncated header", std::vector<std::uint8_t>(7, 0x0C), {}},
        {"a good frame before a bad one is kept", Join({Frame(12, 5), Frame(16, 7, 99)}), {5}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingChannel ch;
        int notified = 0;
        ch.AddOnMessageReceived([&](RVNetwork&) { ++notified; });
        engine::LogCapture captured;
        ch.StoreArrivingFrame(c.arrival);
        EXPECT_TRUE(captured.Contains("Dropped"));
        EXPECT_EQ(notified, c.expected.empty() ? 0 : 1);
        EXPECT_EQ(DrainTypes(ch), c.expected);
        // The channel keeps working.
        ch.StoreArrivingFrame(Frame(12, 12));
        EXPECT_EQ(DrainTypes(ch), std::vector<int>{12});
    }
}

TEST(FrameBufferTest, ReadsStayInsideTheirFrame) {
    // A 16-byte timing frame read as an introduction: the string and the fields after it would
    // run into the next frame. The read fails, the frame is skipped, the next one is intact.
    CapturingChannel ch;
    auto timing = Frame(16, static_cast<int>(T::Intro));
    timing[12] = 0x7F;  // looks like a 127-byte string prefix
    ch.StoreArrivingFrame(Join({timing, Frame(20, static_cast<int>(T::AwardPoint))}));
    StandardDeserializer des;
    int intros = 0, awards = 0;
    des.onIntro = [&](const MIntro&) { ++intros; };
    des.onAwardPoint = [&](const MAwardPoint& a) {
        ++awards;
        EXPECT_EQ(a.playerTag, 0);
    };
    engine::LogCapture captured;
    EXPECT_TRUE(ch.PollMessage(des));
    EXPECT_TRUE(captured.Contains("Dropped a bad frame"));
    EXPECT_FALSE(ch.PollMessage(des));
    EXPECT_EQ(intros, 0);
    EXPECT_EQ(awards, 1);
}

TEST(FrameBufferTest, UnreadPayloadIsSkippedAndLogged) {
    CapturingChannel ch;
    ch.StoreArrivingFrame(
        Join({Frame(30, static_cast<int>(T::AcceptRematch)), Frame(16, static_cast<int>(T::BallTiming))}));
    StandardDeserializer des;  // no handlers: rematch is not its business, the timing is still read
    engine::LogCapture captured;
    EXPECT_TRUE(ch.PollMessage(des));
    EXPECT_TRUE(captured.Contains("Message unread 18"));
    captured.Clear();
    EXPECT_FALSE(ch.PollMessage(des));
    EXPECT_FALSE(captured.Contains("Message unread"));
}

TEST(FrameBufferTest, NotificationHandlersAreKeptByValue) {
    CapturingChannel ch;
    int calls = 0;
    auto h = [&](RVNetwork&) { ++calls; };
    auto first = ch.AddOnMessageReceived(h);
    ch.AddOnMessageReceived(h);
    ch.StoreArrivingFrame(Frame(12, 0));
    EXPECT_EQ(calls, 2);
    ch.RemoveOnMessageReceived(first);
    ch.StoreArrivingFrame(Frame(12, 0));
    EXPECT_EQ(calls, 3);
}

TEST(FrameBufferTest, TheLoopbackChannelEchoesIndexTypeAndValuesButNeverPolls) {
    RVNetworkDebug loop;
    loop.BeginWrite(T::AwardPoint);
    loop.AddInt(1);
    loop.AddVector3({1.0f, 2.0f, 3.0f});
    loop.AddString("not written");
    loop.EndWrite();
    loop.Send();
    EXPECT_EQ(loop.receiveBuffer().length, 4u + 4u + 4u + 12u);
    loop.BeginRead();
    EXPECT_EQ(loop.GetInt(), 0);  // the running index
    EXPECT_EQ(loop.GetInt(), static_cast<int>(T::AwardPoint));
    EXPECT_EQ(loop.GetInt(), 1);
    EXPECT_EQ(loop.GetVector3(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_THROW(loop.GetInt(), RVNetworkError);
    TypeLog log;
    EXPECT_FALSE(loop.PollMessage(log));
    EXPECT_TRUE(log.types.empty());
}
