// Which of the other side's frames are in turn, as a table of moments of a match.
#include <gtest/gtest.h>

#include "net/OnlineTurn.h"

using T = RVNetworkMessageType;

// Every moment is crossed with every type in the list, 7 times 13 or 91 checks, so a frame wrongly
// let through fails just as one wrongly refused does.
TEST(OnlineTurnTest, EachFrameOnlyWhenItIsTheOpponentsMove) {
    OnlineTurn vs;  // the VS screen of the side that does not lead
    OnlineTurn itsServeNext{.gameStarted = true, .opponentServesNext = true};
    OnlineTurn itServes{
        .gameStarted = true, .rallyOpen = true, .opponentToPlay = true, .opponentServing = true};
    // Differs from the serve above only in opponentServing, which is what takes ThrowBallInTheAir,
    // RepeatSeve and FoulServe out of turn.
    OnlineTurn itPlays{.gameStarted = true, .rallyOpen = true, .opponentToPlay = true};
    OnlineTurn myMove{.gameStarted = true, .rallyOpen = true};
    // Copied from the moment with the most frames in turn, so the pause alone must account for all
    // six being refused.
    OnlineTurn paused = itServes;
    paused.paused = true;
    OnlineTurn leaderVs{.leads = true};
    struct Case {
        const char* moment;
        OnlineTurn turn;
        std::vector<T> inTurn;
    } cases[] = {
        {"VS screen", vs, {T::HideIntro}},
        {"the leader's VS screen", leaderVs, {}},
        {"its serve next", itsServeNext, {T::StartServe}},
        {"its serve",
         itServes,
         {T::ThrowBallInTheAir, T::RepeatSeve, T::FoulServe, T::CanCompleteSwing, T::HitBall, T::BallTiming}},
        {"its stroke", itPlays, {T::CanCompleteSwing, T::HitBall, T::BallTiming}},
        {"this side's move", myMove, {}},
        {"play waits for a link", paused, {}},
    };
    // A type left out here goes unchecked. HandShakeMessage, Intro, AcceptRematch, DeclineRematch
    // and Resume stand in no row, so they are expected to be out of turn at every moment.
    const T all[] = {T::StartServe,    T::HandShakeMessage, T::Intro,     T::ThrowBallInTheAir,
                     T::RepeatSeve,    T::CanCompleteSwing, T::HitBall,   T::BallTiming,
                     T::AcceptRematch, T::DeclineRematch,   T::HideIntro, T::FoulServe,
                     T::Resume};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        for (T type : all) {
            const bool expected = std::find(c.inTurn.begin(), c.inTurn.end(), type) != c.inTurn.end();
            EXPECT_EQ(InTurn(type, c.turn), expected) << "frame type " << static_cast<int>(type);
        }
        // Verdicts have rules of their own; chat is always welcome.
        EXPECT_TRUE(InTurn(T::AwardPoint, c.turn));
        EXPECT_TRUE(InTurn(T::TextMessage, c.turn));
    }
}
