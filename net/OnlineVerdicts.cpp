/*
 * Feeds both sides' verdicts, strokes and credited points into PointAgreement and carries out its
 * answers in Settle, which credits a point, waits or refuses. A held claim ends by this side's own
 * verdict, a stroke, a credited point or the clock in Update. The flag peerMayHaveDecided_ carries
 * the state of a rally across a broken link.
 */
#include "net/OnlineVerdicts.h"

#include <string>

#include "engine/Log.h"

void OnlineVerdicts::Claimed(const PointAgreement::Point& p) {
    if (points_.awaitingConfirmation()) engine::Log::Warning("The opponent never confirmed the last point");
    points_.Claimed(p);
}

void OnlineVerdicts::SawEnd(const PointAgreement::Point& seen) {
    // Copied first, because SawEnd empties the held claim before it answers, and Settle needs that
    // claim to credit it.
    const auto held = points_.held();
    if (auto answer = points_.SawEnd(seen)) Settle(*answer, held.value_or(seen));
}

bool OnlineVerdicts::OnPeerVerdict(std::int32_t tag, std::int32_t fault) {
    if (!KnownFault(fault) || (tag != 0 && tag != 1)) {
        engine::Log::Warning("Dropped a point claim for player " + std::to_string(tag) + " with fault " +
                             std::to_string(fault));
        return false;
    }
    engine::Log::Info("Award me " + std::to_string(tag));
    // The sender's own player is its tag 0: this side's opponent.
    const PointAgreement::Point claim{tag == 0 ? 1 : 0, static_cast<FaultReason>(fault)};
    // A rally cut off by a broken link cannot be checked here: the side that was deciding it
    // is taken at its word, once.
    const bool noView = match_.linkPaused() && peerMayHaveDecided_;
    // noView also counts as entitlement, since an unentitled claim is refused before noView is
    // looked at.
    const auto answer = points_.OnPeerVerdict(claim, match_.PeerEntitled() || noView, noView);
    Settle(answer, claim);
    return answer != PointAgreement::Answer::Refuse;
}

bool OnlineVerdicts::OnLateVerdict(std::int32_t tag, std::int32_t fault) {
    if (!KnownFault(fault) || (tag != 0 && tag != 1)) return false;
    const PointAgreement::Point p{tag == 0 ? 1 : 0, static_cast<FaultReason>(fault)};
    // Unentitled, the verdict can only be Confirmed or Refuse. Settle is bypassed, so a refusal
    // here is counted but ends nothing.
    if (points_.OnPeerVerdict(p, false) == PointAgreement::Answer::Confirmed)
        engine::Log::Info("The opponent confirmed the point");
    return false;
}

void OnlineVerdicts::OnStroke() {
    heldFor_ = 0.0f;
    // The only answer a stroke can give is Refuse, which never reads the claim, so an empty one
    // will do.
    if (auto answer = points_.OnStroke()) Settle(*answer, {});
}

void OnlineVerdicts::OnPointCredited() {
    points_.OnPointCredited();
    heldFor_ = 0.0f;
}

void OnlineVerdicts::Update(float unscaledDt) {
    if (!points_.holding()) return;
    heldFor_ += unscaledDt;
    // With frames of 0.5 s, the twelfth reaches 6.0 and still waits; the thirteenth gives up.
    if (heldFor_ > kHoldSeconds) Settle(points_.GiveUpHeld(), {});
}

void OnlineVerdicts::Settle(PointAgreement::Answer answer, const PointAgreement::Point& claim) {
    using A = PointAgreement::Answer;
    switch (answer) {
        case A::Confirmed:
            engine::Log::Info("The opponent confirmed the point");
            break;
        case A::Accept:
            heldFor_ = 0.0f;
            // Cleared so that a second claim during the same pause is not taken on trust too.
            if (match_.linkPaused()) peerMayHaveDecided_ = false;
            engine::Log::Info("Confirmed the opponent's point");
            match_.Credit(claim, true);
            break;
        case A::Hold:
            heldFor_ = 0.0f;
            engine::Log::Info("Holding the opponent's point claim until the rally ends here");
            // No stroke is coming: the ball is no longer slowed for one, so it lands here soon.
            match_.ResumePace();
            break;
        case A::Refuse:
            engine::Log::Warning("Refused the opponent's point claim: " + points_.lastRefusal() + " (" +
                                 std::to_string(points_.refusals()) + " refused)");
            // Credited points do not lower the count, and each refusal from the third on gets here
            // again.
            if (points_.refusals() >= PointAgreement::kRefusalsToLeave) {
                engine::Log::Warning(
                    "The opponent keeps claiming points it did not win; no longer played with");
                match_.OpponentCheats();
            }
            break;
    }
}
