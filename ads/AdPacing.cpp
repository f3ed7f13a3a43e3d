/*
 * Tracks matches and ad times to decide whether an interruption is allowed; callers ask first and
 * report afterwards, since asking changes nothing.
 */
#include "ads/AdPacing.h"

namespace ad_pacing {

void AdPacing::MatchStarted() {
    // A match that leads straight into another (the lesson, a rematch) was played all the same.
    if (running_) MatchEnded();
    running_ = true;
}

void AdPacing::MatchEnded() {
    // Repeated calls for one match are ignored, so it counts once and does not reopen a used
    // break.
    if (!running_) return;
    running_ = false;
    ++played_;
    breakUsed_ = false;
}

bool AdPacing::MayShowInterstitial(double now) const {
    if (running_ || played_ == 0 || breakUsed_) return false;
    return lastInterstitial_ < 0.0 || now - lastInterstitial_ >= kSecondsBetweenInterstitials;
}

void AdPacing::InterstitialShown(double now) {
    lastInterstitial_ = now;
    breakUsed_ = true;
}

bool AdPacing::MayShowChestGame(double now) const {
    // With no earlier chest game, the first can come after the third match: 3 - 0 >= 3.
    return MayShowInterstitial(now) && played_ - lastChestMatch_ >= kMatchesBetweenChestGames;
}

void AdPacing::ChestGameShown() {
    lastChestMatch_ = played_;
}

AdPacing& Instance() {
    static AdPacing pacing;
    return pacing;
}

void Reset() {
    Instance() = AdPacing();
}

}  // namespace ad_pacing
