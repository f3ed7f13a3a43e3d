#include "net/OnlineFrames.h"

#include <cmath>

#include "engine/Log.h"
#include "net/MatchMessages.h"
#include "net/PeerText.h"

namespace {
using T = RVNetworkMessageType;
}  // namespace

bool OnlineFrames::Ignore(RVNetworkMessageType type) {
    // A peer out of step (or a hostile one) may send many; the log keeps a sample.
    ++ignored_;
    if (ignored_ <= 10 || ignored_ % 100 == 0)
        engine::Log::Warning("Ignored a frame of type " + std::to_string(static_cast<int>(type)) +
                             " out of turn (" + std::to_string(ignored_) + " so far)");
    return false;
}

bool OnlineFrames::Read(RVNetworkMessageType type, RVNetwork& net, const OnlineTurn& turn, Rally& rally) {
    // The payload is read whether or not the frame is in turn; a frame out of turn changes nothing.
    const bool inTurn = InTurn(type, turn);
    switch (type) {
        case T::StartServe:
            if (!inTurn) return Ignore(type);
            engine::Log::Info("Remote start serve");
            rally.OnOpponentServe();
            return true;
        case T::ThrowBallInTheAir:
            if (!inTurn || !rally.OnOpponentThrow()) return Ignore(type);
            return true;
        case T::RepeatSeve:
            if (!inTurn) return Ignore(type);
            engine::Log::Info("Remote repeat serve");
            rally.OnOpponentServesAgain();
            return true;
        case T::CanCompleteSwing:
            engine::Log::Info("Remote can complete swing");
            return inTurn;
        case T::HitBall: {
            MHitBall hit;
            hit.Deserialize(net);
            if (!hit.Plausible()) {
                engine::Log::Warning("Dropped a stroke with impossible values");
                return false;
            }
            return inTurn ? rally.OnOpponentStroke(hit) : Ignore(type);
        }
        case T::BallTiming: {
            // Late clocks of a stroke already played are common and harmless: not logged.
            MBallTiming timing;
            timing.Deserialize(net);
            if (!inTurn || !std::isfinite(timing.possesionTime)) return false;
            rally.OnOpponentBallClock(timing.possesionTime);
            return true;
        }
        case T::AwardPoint: {
            MAwardPoint award;
            award.Deserialize(net);
            return rally.OnOpponentVerdict(award.playerTag, award.fault);
        }
        case T::FoulServe: {
            MServeFault fault;
            fault.Deserialize(net);
            // Only its own serve, while it serves.
            if (!inTurn || fault.playerTag != 0) return Ignore(type);
            rally.OnOpponentServeFault();
            return true;
        }
        case T::TextMessage: {
            MText line;
            line.Deserialize(net);
            rally.OnOpponentChat(CleanPeerText(line.text, kMaxPeerChatCodePoints));
            return false;  // chat is no progress: it keeps no stalled match alive
        }
        case T::HideIntro:
            if (!inTurn) return Ignore(type);
            rally.OnOpponentStart();
            return true;
        default:
            return Ignore(type);
    }
}
