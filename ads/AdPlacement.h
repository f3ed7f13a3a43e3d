#pragma once
// The moments the screens ask for the publisher's ads, each with the rules that withhold them: the
// shield flag, and the player who owns "no ads", plays the professional edition or counts as
// promoted (who sees no interstitial, banner or chest gate; a rewarded video the player asks for
// is still offered). What is not withheld still waits its turn (ads/AdPacing.h).
#include <functional>

namespace ad_placement {

// True when interstitials, the banner and the chest gate are withheld.
bool Withheld();

void MainMenuShown();
// The league, career, shop and tournament screens.
void ModeMenuShown();
void PauseMenuOpened();
// "Play" of a league, career or tournament match: the chest game first, the match when it closes;
// at once when withheld or when the chest game's turn has not come.
void BeforeMatch(std::function<void()> startMatch);
// The result dialog (the match is over): the chest game (with the dialog's OK hidden meanwhile),
// or when shielded an interstitial; then the dialog continues.
void ResultDialogShown(std::function<void()> hideOk, std::function<void()> continueDialog);
// The chest game's own two requests, each at most once per game.
void ChestGameInterstitial();
void ChestGameVideo();
// A match scene starts: no banner over split-screen, tutorial or small-screen matches.
void MatchCreated(int gameMode, int screenWidth, int screenHeight);
// The menus (or another scene that is not a match) are back after a match.
void MatchLeft();
void RankingsShown();

// Real seconds, the pacing's clock (tests set their own).
std::function<double()>& Clock();

// How the chest game is shown (the screen installs it); unset, the action runs at once.
std::function<void(std::function<void()> onClosed)>& ChestGame();

}  // namespace ad_placement
