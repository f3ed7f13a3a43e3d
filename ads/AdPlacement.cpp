/*
 * Turns screen events into ad requests, checking first whether ads are withheld and then whether
 * the pacing grants a turn. Match events feed the shared AdPacing, and interstitials go through
 * PublisherAds to the simulator. Where a chest game may come first, the caller's continuation is
 * handed to the chest hook, or run at once when no chest game is due, so the player's flow goes on
 * either way.
 */
#include "ads/AdPlacement.h"

#include "ads/AdPacing.h"
#include "ads/AdSimulator.h"
#include "ads/Ads.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace ad_placement {

namespace {
double Now() {
    const auto& clock = Clock();
    return clock ? clock() : engine::Time::realtimeExact();
}

// One interstitial, if its turn has come; the pacing learns of it only when one really showed.
void Interstitial(bool flag, const char* place) {
    ad_pacing::AdPacing& pacing = ad_pacing::Instance();
    if (!pacing.MayShowInterstitial(Now())) {
        engine::Log::Debug(std::string("[ads] Interstitial held back (") + place + ")");
        return;
    }
    AdSimulator& simulator = *AdSimulator::instance();
    // ChaPing returns nothing and does nothing while another ad is showing. Comparing the counter
    // before and after tells whether an ad appeared, so a refused request does not use up the
    // break.
    const int before = simulator.interstitialsShown();
    PublisherAds::instance().ChaPing(flag);
    if (simulator.interstitialsShown() != before) pacing.InterstitialShown(Now());
}

bool ChestGameDue() {
    if (!ad_pacing::Instance().MayShowChestGame(Now())) {
        engine::Log::Debug("[ads] Chest game held back");
        return false;
    }
    return true;
}
}  // namespace

bool Withheld() {
    return PublisherAds::instance().ShieldAddress || !Ads::instance().shouldShowAds();
}

std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}

std::function<void(std::function<void()> onClosed)>& ChestGame() {
    static std::function<void(std::function<void()>)> hook;
    return hook;
}

void MainMenuShown() {
    if (!Withheld()) PublisherAds::instance().ShowBanner();
}

void ModeMenuShown() {
    if (!Withheld()) Interstitial(true, "mode menu");
}

void PauseMenuOpened() {
    // Asked for as the phone build does; a running match never has its turn.
    if (!Withheld()) Interstitial(false, "pause");
}

void BeforeMatch(std::function<void()> startMatch) {
    auto& chest = ChestGame();
    // The hook is tested before the turn, so without an installed chest game the match starts
    // directly.
    if (Withheld() || !chest || !ChestGameDue()) {
        if (startMatch) startMatch();
        return;
    }
    // This records only the chest game's own spacing. The break stays unused, which lets the
    // interstitial or video requested inside the chest game still take its turn.
    ad_pacing::Instance().ChestGameShown();
    chest(std::move(startMatch));
}

void ResultDialogShown(std::function<void()> hideOk, std::function<void()> continueDialog) {
    // The match must end before any ad is asked for, because the pacing refuses everything while
    // one runs. It also opens the new break.
    ad_pacing::Instance().MatchEnded();
    auto& chest = ChestGame();
    if (PublisherAds::instance().ShieldAddress) {
        // The one ad a shielded build still asks for.
        Interstitial(true, "result dialog");
        if (continueDialog) continueDialog();
        return;
    }
    if (!Ads::instance().shouldShowAds() || !chest || !ChestGameDue()) {
        if (continueDialog) continueDialog();
        return;
    }
    // OK is hidden only once the chest game is certain to open; the paths above leave the dialog
    // as it is.
    if (hideOk) hideOk();
    ad_pacing::Instance().ChestGameShown();
    chest(std::move(continueDialog));
}

void ChestGameInterstitial() {
    if (!PublisherAds::instance().ShieldAddress) Interstitial(true, "chest game");
}

void ChestGameVideo() {
    if (PublisherAds::instance().ShieldAddress) return;
    ad_pacing::AdPacing& pacing = ad_pacing::Instance();
    // An unrewarded video interrupts like an interstitial and takes the same turn.
    if (!pacing.MayShowInterstitial(Now())) {
        engine::Log::Debug("[ads] Chest game video held back");
        return;
    }
    PublisherAds::instance().CallAdEvent(AdKind::None, nullptr);
    // The turn is taken as soon as the video is requested, without waiting for it to finish.
    pacing.InterstitialShown(Now());
}

void MatchCreated(int gameMode, int screenWidth, int screenHeight) {
    ad_pacing::Instance().MatchStarted();
    bool hide = Ads::instance().hideAdsInGame(gameMode, screenWidth, screenHeight);
    Ads::instance().hideBanner(hide);
    // The banner is hidden for unsuitable matches and also for players from whom ads are withheld.
    if (hide || Withheld()) PublisherAds::instance().HideBanner();
}

void MatchLeft() {
    // Harmless after ResultDialogShown, since the pacing ignores a second end; it counts matches
    // left without a result.
    ad_pacing::Instance().MatchEnded();
}

void RankingsShown() {
    Ads::instance().hideBanner(true);
    PublisherAds::instance().HideBanner();
}

}  // namespace ad_placement
