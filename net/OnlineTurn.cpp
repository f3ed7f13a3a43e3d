/*
 * Groups frame types that share one condition over the turn flags; of them, only HideIntro,
 * AwardPoint and TextMessage can pass while play is paused.
 */
#include "net/OnlineTurn.h"

bool InTurn(RVNetworkMessageType type, const OnlineTurn& t) {
    using T = RVNetworkMessageType;
    switch (type) {
        case T::StartServe:
            return !t.paused && t.gameStarted && t.opponentServesNext;
        case T::ThrowBallInTheAir:
        case T::RepeatSeve:
        case T::FoulServe:
            return !t.paused && t.opponentServing;
        case T::CanCompleteSwing:
        case T::HitBall:
        case T::BallTiming:
            return !t.paused && t.rallyOpen && t.opponentToPlay;
        case T::HideIntro:
            return !t.leads && !t.gameStarted;
        case T::AwardPoint:
        case T::TextMessage:
            return true;
        // A type without a case stays ignored until it gets one.
        default:
            return false;
    }
}
