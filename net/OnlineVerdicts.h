#pragma once
// The flow of the points of an online match around PointAgreement's rules: this side's claims,
// the opponent's claims and confirmations as they arrive, a claim held until this side's own
// rally ends (and refused after kHoldSeconds of play without it), the refusals that end the
// match, and what a broken link leaves undecided. Crediting a point is the match's.
#include <array>
#include <cstdint>

#include "net/PointAgreement.h"

class OnlineVerdicts {
public:
    // A claim held for this long without this side's own verdict is refused: the ball lands within
    // its flight once nothing slows it, so a rally that never ends here is not the claimed one.
    static constexpr float kHoldSeconds = 6.0f;

    // What the flow needs of the match; it outlives the flow.
    class Match {
    public:
        virtual ~Match() = default;
        // The point goes to `p.winner` (0: this side's player); with `confirm` the same verdict
        // goes back to the opponent first.
        virtual void Credit(const PointAgreement::Point& p, bool confirm) = 0;
        // No stroke is coming: the ball is no longer slowed for one (unless play waits for a link).
        virtual void ResumePace() = 0;
        virtual bool linkPaused() const = 0;
        // The opponent may decide the rally in play.
        virtual bool PeerEntitled() const = 0;
        // It keeps claiming points it did not win: it is no longer played with.
        virtual void OpponentCheats() = 0;
    };

    // A fault code a frame may carry.
    static bool KnownFault(std::int32_t fault) { return fault >= 0 && fault <= 2; }

    explicit OnlineVerdicts(Match& match) : match_(match) {}

    // This side decided the rally it was to decide; its claim `p` has gone out.
    void Claimed(const PointAgreement::Point& p);
    // This side's simulation ended a rally the opponent decides, as it saw it.
    void SawEnd(const PointAgreement::Point& seen);
    // The opponent's verdict, in its own numbering (its player is its tag 0); true when it fits.
    bool OnPeerVerdict(std::int32_t tag, std::int32_t fault);
    // Its verdict after the match ended: only the confirmation of the last point matters.
    bool OnLateVerdict(std::int32_t tag, std::int32_t fault);
    // A stroke was played: the rally goes on.
    void OnStroke();
    void OnPointCredited();
    // Each frame of play: the held claim's clock, in unscaled seconds.
    void Update(float unscaledDt);

    // A link broke: whether the opponent was deciding the rally then.
    void LinkBroke() { peerMayHaveDecided_ = match_.PeerEntitled(); }
    // After both links are back: what makes the two sides' counts one.
    PointAgreement::Reconciled Reconcile(const std::array<int, 2>& here, const std::array<int, 2>& there,
                                         bool matchOver) const {
        return PointAgreement::Reconcile(here, there, peerMayHaveDecided_ && !matchOver);
    }
    void Resumed() { peerMayHaveDecided_ = false; }

    bool holding() const { return points_.holding(); }

private:
    void Settle(PointAgreement::Answer answer, const PointAgreement::Point& claim);

    Match& match_;
    PointAgreement points_;
    float heldFor_ = 0.0f;
    // When play stopped for a link, the opponent was deciding the rally in play.
    bool peerMayHaveDecided_ = false;
};
