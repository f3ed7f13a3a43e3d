/*
 * Puts a sign-in question in front of the leaderboard and achievements, raises the rate dialog
 * when the application resumes, and runs the like button. Services and the dialog are looked up
 * through instance() on each call. Where Social, the dialog or the configuration can be null, the
 * action is skipped or goes on without it. Answers come back through callbacks that close the
 * dialog only if it is still on top.
 */
#include "ui/SocialScreens.h"

#include "ads/analytics/Analytics.h"
#include "core/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Sprite.h"
#include "progression/profile/PlayerSettings.h"
#include "social/RVSocialGaming.h"
#include "social/RVSupportMenu.h"
#include "social/Social.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

namespace {
// Without a ConfigBase the provider counts as Google Play, so a signed-out player is asked first.
// With another provider this is true even when signed out.
bool CanOpenServiceWithoutSignIn() {
    const ConfigBase* config = ConfigBase::instance();
    const bool google = !config || config->socialProvider == SocialProvider::GooglePlayServices;
    return RVSocialGaming::instance().isSignedIn() || !google;
}
}  // namespace

void SocialAuthentication::Awake() {
    // The running platform is never the one this gate signs in on by itself.
}

// Opens directly when no question is needed or no dialog exists to ask it.
void SocialAuthentication::ShowLeaderboard() {
    Social* social = Social::instance();
    if (!social) return;
    UIDialog* dialog = UIDialog::instance();
    if (CanOpenServiceWithoutSignIn() || !dialog) {
        social->showLeaderboard();
        return;
    }
    dialog->ShowSignIn("Sign In", kLeaderboardText, "Later", [dialog](bool signIn) {
        if (signIn) {
            // Looked up again because the answer comes later than the press.
            if (Social* s = Social::instance()) {
                // Set before signIn(), so the wish is already recorded if signing in finishes
                // within the call.
                s->showLeaderboardAfterSignIn = true;
                s->signIn();
            }
        }
        dialog->CloseIfOnTop();
    });
}

void SocialAuthentication::ShowAchivements() {
    Social* social = Social::instance();
    if (!social) return;
    UIDialog* dialog = UIDialog::instance();
    if (CanOpenServiceWithoutSignIn() || !dialog) {
        social->showAchivements();
        return;
    }
    dialog->ShowSignIn("Sign In", kAchievementsText, "Later", [dialog](bool signIn) {
        if (signIn)
            if (Social* s = Social::instance()) s->showAchivements();
        dialog->CloseIfOnTop();
    });
}

// Acts on the resume only. Null entries in noShowLayers are skipped, so a missing top layer never
// matches one and the prompt may still appear.
void RateCaller::OnApplicationPause(bool paused) {
    if (paused) return;
    NavigationManager* nav = NavigationManager::instance();
    engine::GameObject* top = nav ? nav->TopLayer() : nullptr;
    for (engine::GameObject* layer : noShowLayers)
        if (layer && layer == top) return;
    ShowRate();
}

bool RateCaller::ShowRate() {
    UIDialog* dialog = UIDialog::instance();
    if (!dialog || !PlayerSettings::instance().CanAskForRateAppOnStart()) return false;
    // Must precede ShowRate(), which opens the dialog; without a configuration the dialog keeps
    // the provider it had.
    if (const ConfigBase* config = ConfigBase::instance()) dialog->rateProvider = config->rateProvider;
    dialog->ShowRate([dialog](bool) { dialog->CloseIfOnTop(); });
    if (Analytics* analytics = Analytics::instance()) analytics->rateAppRateShow();
    return true;
}

void FBLikeButton::Start() {
    UITools::ChangeText(label, "+" + std::to_string(PlayerSettings::CoinsForLike()));
}

void FBLikeButton::Update() {
    const bool unliked = !PlayerSettings::instance().Model().playerLikedFacebookPage;
    // The state is compared first, so SetActive() runs only when the like status has changed.
    if (label && label->gameObject().activeSelf() != unliked) label->gameObject().SetActive(unliked);
    if (ball && ball->gameObject().activeSelf() != unliked) ball->gameObject().SetActive(unliked);
}

void FBLikeButton::OnClick() {
    RVSupportMenu::instance().showFacebookLike();
}
