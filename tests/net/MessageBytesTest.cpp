// Every match message against its bytes on the wire, both ways: written, the frame must be these
// bytes exactly; stored as an arrival, the same bytes must decode to the same fields.
#include <functional>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "net/StandardDeserializer.h"
#include "players/HitParams.h"
#include "tests/net/NetFixture.h"

using namespace net_test;
using T = RVNetworkMessageType;

namespace {

struct Decoded {
    std::vector<T> actions;
    MIntro intro;
    MHitBall hit;
    float timing = -100.0f;
    MAwardPoint award;
    std::int32_t faultTag = -100;
    std::string text = "<none>";
};

// Builds a reader whose handlers copy each message into d. The handlers hold d by reference, so d
// must outlive the returned reader.
StandardDeserializer Recorder(Decoded& d) {
    StandardDeserializer s;
    s.onAllActionMessages = [&d](T t) { d.actions.push_back(t); };
    s.onIntro = [&d](const MIntro& m) { d.intro = m; };
    s.onHitBall = [&d](const MHitBall& m) { d.hit = m; };
    s.onBallTiming = [&d](float v) { d.timing = v; };
    s.onAwardPoint = [&d](const MAwardPoint& m) { d.award = m; };
    s.onFaultServe = [&d](std::int32_t t) { d.faultTag = t; };
    s.onText = [&d](const std::string& t) { d.text = t; };
    return s;
}

// Version 2 is what makes the losses count as known. In the golden bytes 1.5f (0x3FC00000) appears
// low byte first as 0000C03F, and 1000 (0x3E8) as E8030000.
MIntro SampleIntro() {
    MIntro m;
    m.version = 2;
    m.timeStamp = 1.5f;
    m.myFlag = 7;
    m.myName = "Bob";
    m.shoeIndex = 1;
    m.racketIndex = 2;
    m.score = 1000;
    m.multiplayerWins = 5;
    m.playerLook = 0;
    m.multiplayerLoses = 3;
    return m;
}

// SetShot spreads the HitParams over the message's own fields: landingPosition becomes
// pointOnTable, heightOverTheNet becomes height and time becomes timeToLand. The jump time is not
// part of the shot and is set separately.
MHitBall SampleHit() {
    MHitBall m;
    m.ballPosition = {1.0f, 2.0f, -1.0f};
    m.myPosition = {0.5f, 0.0f, -4.0f};
    m.opponentPosition = {-0.5f, 0.0f, 4.0f};
    HitParams p;
    p.landingPosition = {1.5f, 0.0f, 3.0f};
    p.heightOverTheNet = 0.25f;
    p.time = 1.0f;
    p.penalty = 0.0f;
    p.spinX = -2.0f;
    p.pressure = 1.0f;
    m.SetShot(p);
    m.jumpInterpolatorTime = -1.0f;
    return m;
}

// One message: how to send it, its expected frame in hex, and an optional check of the decoded
// fields. With a null check the case still compares the bytes and requires the payload to be fully
// read.
struct GoldenCase {
    const char* name;
    std::function<void(RVNetwork&)> write;
    const char* bytes;
    std::function<void(const Decoded&)> check;
};

const GoldenCase kGolden[] = {
    {"StartServe", [](RVNetwork& n) { n.Send(T::StartServe); }, "0C000000 01000000 00000000",
     [](const Decoded& d) { EXPECT_EQ(d.actions, std::vector<T>{T::StartServe}); }},
    {"ThrowBallInTheAir", [](RVNetwork& n) { n.Send(T::ThrowBallInTheAir); }, "0C000000 01000000 03000000",
     nullptr},
    {"RepeatSeve", [](RVNetwork& n) { n.Send(T::RepeatSeve); }, "0C000000 01000000 04000000", nullptr},
    {"CanCompleteSwing", [](RVNetwork& n) { n.Send(T::CanCompleteSwing); }, "0C000000 01000000 05000000",
     nullptr},
    {"AcceptRematch", [](RVNetwork& n) { n.Send(T::AcceptRematch); }, "0C000000 01000000 09000000",
     [](const Decoded& d) { EXPECT_TRUE(d.actions.empty()); }},
    {"DeclineRematch", [](RVNetwork& n) { n.Send(T::DeclineRematch); }, "0C000000 01000000 0A000000",
     nullptr},
    {"HideIntro", [](RVNetwork& n) { n.Send(T::HideIntro); }, "0C000000 01000000 0C000000", nullptr},
    {"Intro, three-letter name", [](RVNetwork& n) { SampleIntro().Send(n); },
     "34000000 01000000 02000000  02000000 0000C03F 07000000 03 426F62  01000000 02000000 E8030000 05000000 "
     "00000000 03000000",
     [](const Decoded& d) {
         EXPECT_EQ(d.intro.version, 2);
         EXPECT_EQ(d.intro.timeStamp, 1.5f);
         EXPECT_EQ(d.intro.myFlag, 7);
         EXPECT_EQ(d.intro.myName, "Bob");
         EXPECT_EQ(d.intro.shoeIndex, 1);
         EXPECT_EQ(d.intro.racketIndex, 2);
         EXPECT_EQ(d.intro.score, 1000);
         EXPECT_EQ(d.intro.multiplayerWins, 5);
         EXPECT_EQ(d.intro.multiplayerLoses, 3);
         EXPECT_TRUE(d.intro.knowsLoses());
         EXPECT_FLOAT_EQ(d.intro.multiplayerWinPercent(), 5.0f / 8.0f);
     }},
    {"HitBall, not jumping", [](RVNetwork& n) { SampleHit().Send(n); },
     "54000000 01000000 06000000  0000803F 00000040 000080BF  0000003F 00000000 000080C0  000000BF 00000000 "
     "00008040 "
     "0000C03F 00000000 00004040  0000803E 0000803F 00000000 000000C0 0000803F 000080BF",
     [](const Decoded& d) {
         const MHitBall e = SampleHit();
         EXPECT_EQ(d.hit.ballPosition, e.ballPosition);
         EXPECT_EQ(d.hit.myPosition, e.myPosition);
         EXPECT_EQ(d.hit.opponentPosition, e.opponentPosition);
         EXPECT_EQ(d.hit.pointOnTable, e.pointOnTable);
         EXPECT_EQ(d.hit.height, 0.25f);
         EXPECT_EQ(d.hit.timeToLand, 1.0f);
         EXPECT_EQ(d.hit.spinX, -2.0f);
         EXPECT_EQ(d.hit.pressure, 1.0f);
         EXPECT_EQ(d.hit.jumpInterpolatorTime, -1.0f);
     }},
    {"BallTiming", [](RVNetwork& n) { MBallTiming{0.5f}.Send(n); }, "10000000 01000000 07000000 0000003F",
     [](const Decoded& d) { EXPECT_EQ(d.timing, 0.5f); }},
    {"AwardPoint",
     [](RVNetwork& n) {
         MAwardPoint{1, 2}.Send(n);
     },
     "14000000 01000000 08000000 01000000 02000000",
     [](const Decoded& d) {
         EXPECT_EQ(d.award.playerTag, 1);
         EXPECT_EQ(d.award.fault, 2);
     }},
    {"FoulServe", [](RVNetwork& n) { MServeFault{1}.Send(n); }, "10000000 01000000 0D000000 01000000",
     [](const Decoded& d) { EXPECT_EQ(d.faultTag, 1); }},
    {"Text, ASCII", [](RVNetwork& n) { MText{":)"}.Send(n); }, "0F000000 01000000 0B000000 02 3A29",
     [](const Decoded& d) { EXPECT_EQ(d.text, ":)"); }},
    {"Text, Chinese", [](RVNetwork& n) { MText{"好"}.Send(n); }, "10000000 01000000 0B000000 03 E5A5BD",
     [](const Decoded& d) { EXPECT_EQ(d.text, "好"); }},
};

}  // namespace

// Sends each message through one channel, compares the frame, then feeds that frame to a second
// channel and decodes it.
TEST(MessageBytesTest, EveryMessageIsItsGoldenBytesAndDecodesBack) {
    for (const auto& c : kGolden) {
        SCOPED_TRACE(c.name);
        CapturingChannel out;
        c.write(out);
        ASSERT_EQ(out.sent.size(), 1u);
        // The expected text goes through FromHex and ToHex so that the spaces grouping its fields
        // do not matter.
        EXPECT_EQ(ToHex(out.sent[0]), ToHex(FromHex(c.bytes)));

        CapturingChannel in;
        in.StoreArrivingFrame(out.sent[0]);
        Decoded d;
        auto des = Recorder(d);
        engine::LogCapture log;
        // False means no frame waits after this one, so the single message was consumed whole.
        EXPECT_FALSE(in.PollMessage(des));
        EXPECT_FALSE(log.Contains("Message unread")) << "a decoder left payload bytes behind";
        if (c.check) c.check(d);
    }
}

// The prefix holds seven bits per byte, low bits first, with the top bit set when another byte
// follows. 200 is 0x48 plus 1 x 128, giving 0xC8 then 0x01. Lengths up to 127 fit in one byte.
TEST(MessageBytesTest, LongStringsTakeATwoByteLengthPrefix) {
    CapturingChannel out;
    MText{std::string(200, 'a')}.Send(out);
    ASSERT_EQ(out.sent.size(), 1u);
    ASSERT_EQ(out.sent[0].size(), 12u + 2u + 200u);
    // 12 + 2 + 200 = 214, which still fits the lowest byte of the length field.
    EXPECT_EQ(out.sent[0][0], 214);
    EXPECT_EQ(out.sent[0][12], 0xC8);
    EXPECT_EQ(out.sent[0][13], 0x01);
}

// Writes each intro field by field, as a sender of that age would, and expects the reader to stop
// exactly where the sender did.
TEST(MessageBytesTest, AnIntroFromAnOlderSenderLeavesTheUnwrittenFieldsZero) {
    // version 1 wrote no losses; protocol version 0 wrote no equipment or record.
    struct Case {
        int protocol, version;
        bool hasEquipment, hasLook, hasLoses;
    } cases[] = {{1, 1, true, true, false}, {0, 0, false, false, false}, {1, 2, true, true, true}};
    for (auto c : cases) {
        SCOPED_TRACE("protocol " + std::to_string(c.protocol) + " version " + std::to_string(c.version));
        CapturingChannel w;
        w.BeginWrite(T::Intro);
        w.AddInt(c.version);
        w.AddFloat(2.0f);
        w.AddInt(4);
        w.AddString("Al");
        // Shoe, racket, score and wins, in the order the reader takes them.
        if (c.protocol > 0) {
            w.AddInt(3);
            w.AddInt(6);
            w.AddInt(900);
            w.AddInt(4);
        }
        if (c.hasLook) w.AddInt(9);
        if (c.hasLoses) w.AddInt(2);
        w.EndWrite();
        auto frame = w.WrittenFrame();
        // BeginWrite stamps the current protocol, 1, so an older sender is imitated by patching
        // the frame. Byte 4 is the low byte of that field, and its other three bytes are already
        // zero.
        frame[4] = static_cast<std::uint8_t>(c.protocol);

        CapturingChannel in;
        in.StoreArrivingFrame(frame);
        Decoded d;
        auto des = Recorder(d);
        engine::LogCapture log;
        in.PollMessage(des);
        // A reader that ignored either version would leave bytes unread or run past the end of the
        // frame.
        EXPECT_FALSE(log.Contains("Message unread"));
        EXPECT_EQ(d.intro.myName, "Al");
        EXPECT_EQ(d.intro.racketIndex, c.hasEquipment ? 6 : 0);
        EXPECT_EQ(d.intro.multiplayerWins, c.hasEquipment ? 4 : 0);
        EXPECT_EQ(d.intro.playerLook, c.hasLook ? 9 : 0);
        EXPECT_EQ(d.intro.multiplayerLoses, c.hasLoses ? 2 : 0);
        EXPECT_EQ(d.intro.knowsLoses(), c.version > 1);
        // With the losses left at zero, 4 wins give 4 / (4 + 0) = 1.
        if (c.version == 1) {
            EXPECT_EQ(d.intro.multiplayerWinPercent(), 1.0f);
        }
    }
}

// The receiver stores an arrival only with a byte to spare, so the writer's limit is the same
// 1023 bytes: the longest frame that can be sent is received whole, and a longer one is refused
// before it is sent rather than dropped on arrival.
TEST(MessageBytesTest, TheLongestFrameThatCanBeSentIsReceivedWhole) {
    const std::size_t header = RVNetworkBuffered::kHeaderSize;
    for (std::size_t total : {RVNetworkBuffer::kMaxFrame, RVNetworkBuffer::kCapacity}) {
        SCOPED_TRACE(total);
        CapturingChannel out;
        out.BeginWrite(T::TextMessage);
        bool written = true;
        try {
            for (std::size_t i = header; i < total; ++i) out.AddBool(true);
        } catch (const RVNetworkError&) {
            written = false;
        }
        out.EndWrite();
        out.Send();
        if (total > RVNetworkBuffer::kMaxFrame) {
            EXPECT_FALSE(written);
            EXPECT_TRUE(out.sent.empty());
            continue;
        }
        ASSERT_TRUE(written);
        ASSERT_EQ(out.sent.size(), 1u);
        ASSERT_EQ(out.sent[0].size(), total);
        CapturingChannel in;
        engine::LogCapture log;
        in.StoreArrivingFrame(out.sent[0]);
        EXPECT_FALSE(log.Contains("Dropped")) << "the whole frame is stored";
        ASSERT_TRUE(in.HasData());
        in.BeginRead();
        EXPECT_EQ(in.currentFrameLength(), static_cast<std::int32_t>(total));
    }
}

// The frame would need 12 + 2 + 1100 = 1114 bytes, so writing it throws.
TEST(MessageBytesTest, AFrameLongerThanTheSendBufferIsNeverSent) {
    CapturingChannel out;
    EXPECT_THROW(MText{std::string(1100, 'x')}.Send(out), RVNetworkError);
    // Sending after the failed write must not let the half-written frame out.
    out.Send();
    EXPECT_TRUE(out.sent.empty());
    // The channel writes normally again afterwards.
    out.Send(T::StartServe);
    // Exactly one frame shows that nothing of the failed message was queued ahead of this one.
    EXPECT_EQ(out.sent.size(), 1u);
}
