/*
 * Matches the opponent's claim of a rally with this side's own view of it, in whichever order they
 * come: the first is kept in held_ or seen_, and the second triggers Check. A stroke or a credited
 * point clears both for the next rally, while claim_ stays until the same point comes back.
 */
#include "net/PointAgreement.h"

namespace {
const char* FaultName(FaultReason f) {
    switch (f) {
        case FaultReason::Out:
            return "Out";
        case FaultReason::PointWon:
            return "PointWon";
        case FaultReason::Net:
            return "Net";
    }
    return "?";
}
}  // namespace

std::string Describe(const PointAgreement::Point& p) {
    return std::string(p.winner == 0 ? "to this side" : "to the opponent") + " (" + FaultName(p.fault) + ")";
}

void PointAgreement::Claimed(Point p) {
    claim_ = p;
}

std::optional<PointAgreement::Answer> PointAgreement::SawEnd(Point p) {
    // The first end is kept, so a claim that arrives later is checked against it too.
    if (seen_) return std::nullopt;
    seen_ = p;
    if (!held_) return std::nullopt;
    const Point claim = *held_;
    held_.reset();
    return Check(claim, p);
}

// The faults are not compared. If the opponent claims a point seen here as this side's, a margin
// of 0.3 is accepted and 0.5 is refused.
PointAgreement::Answer PointAgreement::Check(const Point& claim, const Point& seen) {
    // The other side giving this side the point gains nothing by it; a close call may go
    // either way.
    if (claim.winner == seen.winner || claim.winner == 0 || seen.margin < kClearMargin) return Answer::Accept;
    return Refuse("the point was claimed " + Describe(claim) + ", this side saw it go " + Describe(seen) +
                  ", " + std::to_string(seen.margin) + " m in");
}

// The order matters: a confirmation needs no entitlement, so it is looked for first, and a view of
// the rally's end outranks noView.
PointAgreement::Answer PointAgreement::OnPeerVerdict(Point p, bool entitled, bool noView) {
    // Its verdict on this side's own claim comes back as the same point.
    if (claim_ && p.Same(*claim_)) {
        claim_.reset();
        return Answer::Confirmed;
    }
    if (!entitled) return Refuse("a point " + Describe(p) + " was claimed out of turn");
    if (seen_) return Check(p, *seen_);
    if (noView) return Answer::Accept;
    // The first claim stays held; the second does not replace it.
    if (held_) return Refuse("a second point " + Describe(p) + " was claimed for one rally");
    held_ = p;
    return Answer::Hold;
}

PointAgreement::Answer PointAgreement::GiveUpHeld() {
    const Point claim = held_.value_or(Point{});
    held_.reset();
    return Refuse("the point claimed " + Describe(claim) +
                  " could not be checked: the rally never ended here");
}

std::optional<PointAgreement::Answer> PointAgreement::OnStroke() {
    // Dropped even when no claim is held, or the next claim would be checked against an end that
    // play has passed.
    seen_.reset();
    if (!held_) return std::nullopt;
    const Point claim = *held_;
    held_.reset();
    return Refuse("the point was claimed " + Describe(claim) + ", then the rally went on");
}

void PointAgreement::OnPointCredited() {
    seen_.reset();
    held_.reset();
}

// With {3,2} here, {3,3} there is the opponent's cut rally if it may have decided, otherwise
// Apart; {2,2} there is this side's own. {4,2} against {3,3} is Apart, as both counts differ.
PointAgreement::Reconciled PointAgreement::Reconcile(const std::array<int, 2>& here,
                                                     const std::array<int, 2>& there,
                                                     bool opponentMayHaveDecided) {
    if (here == there) return Reconciled::Same;
    // Only the side that was deciding the rally cut off can be one point ahead, by its own claim.
    if (there[0] == here[0] && there[1] == here[1] + 1 && opponentMayHaveDecided)
        return Reconciled::OpponentsCutRally;
    if (here[0] == there[0] + 1 && here[1] == there[1]) return Reconciled::OwnCutRally;
    return Reconciled::Apart;
}

// Every refusal passes through here, which keeps the count and the logged reason in step.
PointAgreement::Answer PointAgreement::Refuse(std::string why) {
    ++refusals_;
    lastRefusal_ = std::move(why);
    return Answer::Refuse;
}
