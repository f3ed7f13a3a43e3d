/*
 * Carries scores to the profile and the game service's leaderboard. Awake subscribes to the
 * notification center, whose sign-in messages reach onGGMessage; that sends the stored score and
 * opens the leaderboard if showLeaderboardSigningIn had asked for it.
 */
#include "social/Social.h"

#include "ads/analytics/Analytics.h"
#include "core/ConfigBase.h"
#include "core/RVNotificationCenter.h"
#include "progression/profile/PlayerSettings.h"
#include "social/RVSocialGaming.h"

std::string Social::leaderboardId() {
    ConfigBase* config = ConfigBase::instance();
    if (!config) return "";
    auto it = config->extra.find("leaderboardId");
    return it != config->extra.end() && it->is_string() ? it->get<std::string>() : "";
}

void Social::Awake() {
    // The handler captures this, so it is added with this as owner and OnDestroy must remove it
    // before the object goes away.
    if (auto* center = RVNotificationCenter::instance())
        center->onMessage.Add(this, [this](const std::string& message) { onGGMessage(message); });
}

void Social::OnDestroy() {
    if (auto* center = RVNotificationCenter::instance()) center->onMessage.RemoveOwner(this);
}

void Social::submitScore(std::int64_t score) {
    // Raised whether signed in or not: a score made while signed out is sent from the profile once
    // sign-in succeeds.
    PlayerSettings::instance().RaiseExperienceTo(score);
    if (isSignedIn()) RVSocialGaming::instance().submitScore(leaderboardId(), score);
}

void Social::SubmitScore(std::int64_t score) {
    if (Social* social = instance()) {
        social->submitScore(score);
    } else {
        PlayerSettings::instance().RaiseExperienceTo(score);
    }
}

bool Social::isSignedIn() {
    return RVSocialGaming::instance().isSignedIn();
}

void Social::signIn() {
    RVSocialGaming::instance().signIn();
}

void Social::showLeaderboard() {
    RVSocialGaming::instance().displayLeaderboards(leaderboardId());
}

void Social::showLeaderboardSigningIn() {
    const ConfigBase* config = ConfigBase::instance();
    // With no configuration the Google provider is assumed, so a signed-out player is taken
    // through sign-in.
    const bool googleProvider = !config || config->socialProvider == SocialProvider::GooglePlayServices;
    if (isSignedIn() || !googleProvider) {
        showLeaderboard();
    } else {
        // Set before signIn so that an answer arriving during that call already finds it.
        showLeaderboardAfterSignIn = true;
        signIn();
    }
}

void Social::showAchivements() {
    if (isSignedIn()) {
        RVSocialGaming::instance().displayAchivements();
    } else {
        // No request is remembered here, so after signing in the player has to ask for the
        // achievements again.
        signIn();
    }
}

void Social::onGGMessage(const std::string& message) {
    if (message == SignInSucceededMessage) {
        std::int32_t score = PlayerSettings::instance().Model().score;
        if (score > 0) RVSocialGaming::instance().submitScore(leaderboardId(), score);
        if (showLeaderboardAfterSignIn) {
            // Cleared first, so a later sign-in does not open the leaderboard again.
            showLeaderboardAfterSignIn = false;
            showLeaderboard();
        }
        if (Analytics* analytics = Analytics::instance()) analytics->loginToLeaderboard(true);
    } else if (message == SignInFailMessage) {
        // A failed sign-in drops the request; otherwise a later, unrelated success would open the
        // leaderboard.
        showLeaderboardAfterSignIn = false;
        if (Analytics* analytics = Analytics::instance()) analytics->loginToLeaderboard(false);
    }
}
