#pragma once
// Whose move it is in an online match as this side sees it, and so which of the other side's
// frames are in turn. Pure, so the rules read (and are tested) as one table; a frame out of turn
// is ignored, never obeyed.
#include "net/RVNetworkMessageType.h"

struct OnlineTurn {
    bool gameStarted = false;
    bool leads = false;               // this side starts the game (it serves first)
    bool opponentServesNext = false;  // no serve under way, and the next is the opponent's
    bool rallyOpen = false;           // a serve was started and no point credited since
    bool opponentToPlay = false;      // the ball (or the serve) is the opponent's to play
    bool opponentServing = false;     // its serve is under way, not yet struck
    bool paused = false;              // play waits for a link
};

// True when the other side may send a frame of this type now. Verdicts (AwardPoint) have
// rules of their own (PointAgreement); chat is always in turn.
bool InTurn(RVNetworkMessageType type, const OnlineTurn& turn);
