#pragma once
// The other device's frames in an online match, read and checked before the match acts on them:
// every frame's payload is read whether or not it is in turn, a frame out of turn (OnlineTurn) is
// ignored with a log line (the first ten, then every hundredth), a stroke no stroke could be is
// dropped, chat is cleaned, and the rest is handed to the rally as what the opponent did.
#include <cstdint>
#include <string>

#include "net/OnlineTurn.h"
#include "net/RVNetwork.h"

struct MHitBall;

class OnlineFrames {
public:
    // What the opponent did, for the match to act on. Each answer is true when it moved the
    // match on; a false from OnOpponentThrow means the frame was out of turn after all.
    class Rally {
    public:
        virtual ~Rally() = default;
        virtual void OnOpponentServe() = 0;
        virtual bool OnOpponentThrow() = 0;
        virtual void OnOpponentServesAgain() = 0;
        virtual bool OnOpponentStroke(const MHitBall& hit) = 0;
        virtual void OnOpponentBallClock(float possessionTime) = 0;
        // Its claim (or confirmation) of a point, in its own numbering; not checked for turn here.
        virtual bool OnOpponentVerdict(std::int32_t tag, std::int32_t fault) = 0;
        virtual void OnOpponentServeFault() = 0;
        virtual void OnOpponentChat(const std::string& line) = 0;
        virtual void OnOpponentStart() = 0;
    };

    // Reads the frame of `type` current on `net` and hands it on; true when it moved the match on.
    bool Read(RVNetworkMessageType type, RVNetwork& net, const OnlineTurn& turn, Rally& rally);

private:
    bool Ignore(RVNetworkMessageType type);
    int ignored_ = 0;
};
