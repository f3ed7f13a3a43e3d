// The other side's frames before the match acts on them: out of turn they are read and ignored
// (the log keeps a sample), an impossible stroke is dropped, a serve fault for a player other than
// the sender's own is ignored, and what is in turn reaches the rally.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "net/MatchMessages.h"
#include "net/OnlineFrames.h"
#include "net/RVNetworkDebug.h"

namespace {

using T = RVNetworkMessageType;

// Takes the match's place behind the reader: the callbacks append a word to `heard`, followed by
// the values they were given, so a test can compare the whole outcome as a list of strings. An
// empty list means that nothing got through. Strokes and verdicts are accepted by returning true;
// only the throw can refuse.
struct FrameRecorder : OnlineFrames::Rally {
    std::vector<std::string> heard;
    // When false, OnOpponentThrow records nothing and returns false, as a rally without a ball to
    // throw would.
    bool holdsBall = true;
    void OnOpponentServe() override { heard.push_back("serve"); }
    bool OnOpponentThrow() override {
        if (holdsBall) heard.push_back("throw");
        return holdsBall;
    }
    void OnOpponentServesAgain() override { heard.push_back("again"); }
    bool OnOpponentStroke(const MHitBall&) override {
        heard.push_back("stroke");
        return true;
    }
    // std::to_string prints six decimals, so a clock of 0.5f is heard as "clock 0.500000"; the
    // table below has to spell it that way.
    void OnOpponentBallClock(float t) override { heard.push_back("clock " + std::to_string(t)); }
    bool OnOpponentVerdict(std::int32_t tag, std::int32_t fault) override {
        heard.push_back("verdict " + std::to_string(tag) + " " + std::to_string(fault));
        return true;
    }
    void OnOpponentServeFault() override { heard.push_back("fault"); }
    void OnOpponentChat(const std::string& line) override { heard.push_back("chat " + line); }
    void OnOpponentStart() override { heard.push_back("start"); }
};

// The frame `write` sends, as the channel hands it to the reader.
bool DeliverFrame(OnlineFrames& frames, T type, const OnlineTurn& turn, FrameRecorder& rally,
                  const std::function<void(RVNetwork&)>& write) {
    RVNetworkDebug net;
    write(net);
    net.BeginRead();
    net.GetInt();  // the header (the frame's index and type), as the session reads it
    net.GetInt();
    // The two header ints were read and discarded, so the type comes from the argument alone: a
    // case must name the same type that its `write` sends.
    return frames.Read(type, net, turn, rally);
}

OnlineTurn OpponentServing() {
    OnlineTurn t;
    t.gameStarted = true;
    t.rallyOpen = true;
    t.opponentToPlay = true;
    t.opponentServing = true;
    return t;
}

TEST(OnlineFramesTest, WhatIsInTurnReachesTheRallyAndWhatIsNotIsIgnored) {
    struct Case {
        const char* name;
        T type;
        OnlineTurn turn;
        std::function<void(RVNetwork&)> write;
        bool movedOn;
        std::string heard;  // empty: nothing reached the rally
    };
    OnlineTurn paused = OpponentServing();
    paused.paused = true;
    // Between rallies: the game runs and the opponent is next to serve, but no rally is open. That
    // is the state in which StartServe counts as in turn.
    OnlineTurn nextServe;
    nextServe.gameStarted = true;
    nextServe.opponentServesNext = true;
    MHitBall fine;
    fine.timeToLand = 1.0f;
    MHitBall impossible = fine;
    // Only the time differs from `fine`, so the turn cannot explain the drop. NaN compares false
    // with every number, so a check such as "t < low || t > high" would let it through.
    impossible.timeToLand = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"serve in turn", T::StartServe, nextServe, [](RVNetwork& n) { n.Send(T::StartServe); }, true,
         "serve"},
        {"serve during a rally", T::StartServe, OpponentServing(),
         [](RVNetwork& n) { n.Send(T::StartServe); }, false, ""},
        {"stroke", T::HitBall, OpponentServing(), [&](RVNetwork& n) { fine.Send(n); }, true, "stroke"},
        {"stroke while paused", T::HitBall, paused, [&](RVNetwork& n) { fine.Send(n); }, false, ""},
        {"impossible stroke", T::HitBall, OpponentServing(), [&](RVNetwork& n) { impossible.Send(n); }, false,
         ""},
        {"clock", T::BallTiming, OpponentServing(), [](RVNetwork& n) { MBallTiming{0.5f}.Send(n); }, true,
         "clock 0.500000"},
        {"own serve fault", T::FoulServe, OpponentServing(), [](RVNetwork& n) { MServeFault{0}.Send(n); },
         true, "fault"},
        {"fault of this side's serve", T::FoulServe, OpponentServing(),
         [](RVNetwork& n) { MServeFault{1}.Send(n); }, false, ""},
        {"verdict, whatever the turn", T::AwardPoint, OnlineTurn{},
         [](RVNetwork& n) {
             MAwardPoint{0, 1}.Send(n);
         },
         true, "verdict 0 1"},
        {"start from the side that leads", T::HideIntro, OnlineTurn{},
         [](RVNetwork& n) { n.Send(T::HideIntro); }, true, "start"},
    };
    for (const Case& c : cases) {
        // New for each case, so `heard` and the reader's state hold nothing from the case before.
        OnlineFrames frames;
        FrameRecorder rally;
        EXPECT_EQ(DeliverFrame(frames, c.type, c.turn, rally, c.write), c.movedOn) << c.name;
        // An empty expectation becomes an empty list, not a list with one empty string, so the
        // silent cases really check that no callback ran.
        EXPECT_EQ(rally.heard,
                  c.heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard})
            << c.name;
    }
}

// The turn itself is the opponent's serve; the refusal comes from the rally, whose false must come
// back as Read's result.
TEST(OnlineFramesTest, AThrowWithoutAServeBallIsOutOfTurn) {
    OnlineFrames frames;
    FrameRecorder rally;
    rally.holdsBall = false;
    EXPECT_FALSE(DeliverFrame(frames, T::ThrowBallInTheAir, OpponentServing(), rally,
                              [](RVNetwork& n) { n.Send(T::ThrowBallInTheAir); }));
    EXPECT_TRUE(rally.heard.empty());
}

TEST(OnlineFramesTest, TheLogKeepsASampleOfFramesOutOfTurn) {
    engine::LogCapture log;
    OnlineFrames frames;
    FrameRecorder rally;
    // One reader takes all 250 frames. Ten lines for the first ten, then one each for the 100th
    // and the 200th, make the 12 expected below.
    for (int i = 0; i < 250; ++i)
        DeliverFrame(frames, T::StartServe, OnlineTurn{}, rally, [](RVNetwork& n) { n.Send(T::StartServe); });
    // The first ten, then every hundredth.
    EXPECT_EQ(log.Count("out of turn"), 12);
    EXPECT_TRUE(log.Contains("(200 so far)"));
    EXPECT_TRUE(rally.heard.empty());
}

}  // namespace
