#pragma once
// How often the publisher's ads may interrupt a player, on top of the places that may ask for
// them: none before the run's first match has been played, none while a match runs (the pause
// menu included), at most one interstitial in any three minutes and at most one ad in each break
// between two matches, so a result and the next screen never show two in a row. The chest game
// comes at most once every few matches. Times are real seconds, given by the caller.
namespace ad_pacing {

inline constexpr double kSecondsBetweenInterstitials = 180.0;
inline constexpr int kMatchesBetweenChestGames = 3;

class AdPacing {
public:
    // The match scene has started a match (the lesson and online matches count too).
    void MatchStarted();
    // The match is over: its result is on screen, or the menus are back. Once per match.
    void MatchEnded();
    bool matchRunning() const { return running_; }
    int matchesPlayed() const { return played_; }

    bool MayShowInterstitial(double now) const;
    void InterstitialShown(double now);
    // The chest game asks for an interstitial itself, so it follows the same rules and more.
    bool MayShowChestGame(double now) const;
    void ChestGameShown();

private:
    bool running_ = false;
    int played_ = 0;
    bool breakUsed_ = false;  // an ad was shown since the last match ended
    double lastInterstitial_ = -1.0;
    int lastChestMatch_ = 0;  // matchesPlayed when the last chest game was shown
};

// The program's one pacing (start-up and tests reset it).
AdPacing& Instance();
void Reset();

}  // namespace ad_pacing
