/*
 * Decides at each screen event whether to ask PublisherAds for an ad, and passes the game's
 * continuation to the chest hook or runs it directly. Withheld is the shared rule, while
 * ResultDialogShown splits it because the shield and the no-ads conditions lead to different
 * outcomes there.
 */
#include "ads/AdPlacement.h"

#include "ads/AdSimulator.h"
#include "ads/Ads.h"

namespace ad_placement {

bool Withheld() {
    return PublisherAds::instance().ShieldAddress || !Ads::instance().shouldShowAds();
}

std::function<void(std::function<void()> onClosed)>& ChestGame() {
    static std::function<void(std::function<void()>)> hook;
    return hook;
}

void MainMenuShown() {
    if (!Withheld()) PublisherAds::instance().ShowBanner();
}

void ModeMenuShown() {
    if (!Withheld()) PublisherAds::instance().ChaPing(true);
}

void PauseMenuOpened() {
    if (!Withheld()) PublisherAds::instance().ChaPing(false);
}

void BeforeMatch(std::function<void()> startMatch) {
    auto& chest = ChestGame();
    if (Withheld() || !chest) {
        if (startMatch) startMatch();
        return;
    }
    // The hook now owns the continuation and must call it when the chest game closes, or the match
    // does not start.
    chest(std::move(startMatch));
}

void ResultDialogShown(std::function<void()> hideOk, std::function<void()> continueDialog) {
    auto& chest = ChestGame();
    if (PublisherAds::instance().ShieldAddress) {
        // The one ad a shielded build still asks for.
        PublisherAds::instance().ChaPing(true);
        if (continueDialog) continueDialog();
        return;
    }
    if (!Ads::instance().shouldShowAds() || !chest) {
        if (continueDialog) continueDialog();
        return;
    }
    if (hideOk) hideOk();
    chest(std::move(continueDialog));
}

void MatchCreated(int gameMode, int screenWidth, int screenHeight) {
    bool hide = Ads::instance().hideAdsInGame(gameMode, screenWidth, screenHeight);
    Ads::instance().hideBanner(hide);
    // A withheld banner is hidden here as well, which removes one shown before the conditions
    // changed. Otherwise the banner is left as it was.
    if (hide || Withheld()) PublisherAds::instance().HideBanner();
}

void RankingsShown() {
    Ads::instance().hideBanner(true);
    PublisherAds::instance().HideBanner();
}

}  // namespace ad_placement
