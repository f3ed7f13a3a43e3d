#pragma once
// Points of an online match need both sides. The side whose player is to hit next decides the
// rally and sends its verdict as a claim; the other side checks the claim against what its own
// simulation saw and, when it fits, credits the point and sends the same verdict back as its
// confirmation. This is that bookkeeping for one side, free of frames and widgets: it says what
// to make of each verdict from the other side and counts the claims it had to refuse.
// Players are named as this side numbers them: 0 its own player, 1 the opponent.
//
// Two simulations of one flight need not see the same end near a line or the net (each samples
// the flight at its own time scale), so a claim is refused only when it gives the claimer a
// point this side saw clearly go the other way.
#include <array>
#include <optional>
#include <string>

#include "match/GameMode.h"

class PointAgreement {
public:
    struct Point {
        int winner = 0;
        FaultReason fault = FaultReason::PointWon;
        // This side's own view only: how clearly the ball was in, in metres from the nearest
        // line of the half it landed in; 0 when it was out.
        float margin = 0.0f;
        bool Same(const Point& o) const { return winner == o.winner && fault == o.fault; }
    };

    // A ball this far inside the lines is in for any simulation of its flight.
    static constexpr float kClearMargin = 0.5f;

    enum class Answer {
        Confirmed,  // the other side agreed with this side's claim; nothing more to do
        Accept,     // a fitting claim: credit it and confirm it
        Refuse,     // does not fit: not credited, not confirmed
        Hold,       // nothing here to check it against yet; wait for this side's own verdict
    };

    // A peer that has this many claims refused in one match is no longer played with.
    static constexpr int kRefusalsToLeave = 3;

    // This side was entitled and decided: its claim waits for the other side's confirmation.
    void Claimed(Point p);
    // This side's simulation ended the rally while the other side decides. Only the first end of
    // a rally counts (the ball bounces on). Returns the answer for a claim held until now.
    std::optional<Answer> SawEnd(Point p);
    // A verdict from the other side. `entitled`: it may decide the rally in play. `noView`: this
    // side cannot check (the rally was cut off by a broken link), so an entitled claim is taken.
    Answer OnPeerVerdict(Point p, bool entitled, bool noView = false);
    // A claim held too long without this side's own verdict to check it against.
    Answer GiveUpHeld();
    // A stroke was played: the rally goes on, whatever either side thought had ended it.
    std::optional<Answer> OnStroke();
    // A point was credited: what was seen of its rally is done with.
    void OnPointCredited();

    // After a broken link, the two sides' counts of points (each as {this side's player, the
    // opponent}, here and there) and what makes them one.
    enum class Reconciled {
        Same,
        OpponentsCutRally,  // its claim of the rally cut off never came: credit and confirm it
        OwnCutRally,        // this side's claim never got there: the other side credits it
        Apart,              // no single lost claim explains it
    };
    static Reconciled Reconcile(const std::array<int, 2>& here, const std::array<int, 2>& there,
                                bool opponentMayHaveDecided);

    bool holding() const { return held_.has_value(); }
    const std::optional<Point>& held() const { return held_; }
    bool awaitingConfirmation() const { return claim_.has_value(); }
    int refusals() const { return refusals_; }
    // Why the last claim was refused, for the log.
    const std::string& lastRefusal() const { return lastRefusal_; }

private:
    Answer Refuse(std::string why);
    Answer Check(const Point& claim, const Point& seen);

    std::optional<Point> claim_;  // this side's claim, not yet confirmed
    std::optional<Point> seen_;   // this side's own verdict of the rally in play
    std::optional<Point> held_;   // the other side's claim, waiting for `seen_`
    int refusals_ = 0;
    std::string lastRefusal_;
};

std::string Describe(const PointAgreement::Point& p);
