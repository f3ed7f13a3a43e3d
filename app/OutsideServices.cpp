#include "app/OutsideServices.h"

#include <memory>

#include "ads/AdBundle.h"
#include "ads/AdPlacement.h"
#include "ads/AdSimulator.h"
#include "ads/Ads.h"
#include "ads/AnalyticsSink.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "core/BehaviourExtensions.h"
#include "core/ConfigBase.h"
#include "social/Social.h"
#include "ui/UIAdPanel.h"
#include <utility>
#include "match/MatchUI.h"
#include "progression/ProfileHooks.h"
#include "progression/UIWinDialog.h"
#include "social/RVFacebook.h"
#include "social/RVSocialGamingDesktop.h"
#include "social/RVSupportMenu.h"
#include "ui/AdSimulatorOverlay.h"
#include "ui/CheckTouch.h"
#include "ui/GameServiceScreens.h"
#include "ui/PublisherServices.h"
#include "ui/UIDialog.h"

namespace outside_services {

namespace {
void Tell(const std::string& message) {
    if (UIDialog* dialog = UIDialog::instance()) {
        dialog->ShowOk("分享", message, "好的", [](bool) {});
    } else {
        engine::Log::Info(message);
    }
}
}  // namespace

namespace {
// Opens what --show names, a few frames after the scene is up so its screens are laid out.
void ShowOnStart(const std::string& what) {
    if (what == "interstitial") {
        PublisherAds::instance().ChaPing(true);
    } else if (what == "video") {
        PublisherAds::instance().CallAdEvent(AdKind::VideoClick, [] { engine::Log::Info("[ads] Sample reward earned"); });
    } else if (what == "chest") {
        CheckTouch::Show([] { engine::Log::Info("[ads] Chest game closed"); });
        for (int i = 0; i < 5; ++i) CheckTouch::Instance->TouchCheck();
        AdSimulator::instance()->Reset();  // the picture is of the chest, not of the ad it asked for
    } else if (what == "message-ad") {
        AdBundle* ads = AdBundle::instance();
        if (ads && ads->bundle && ads->bundle->model.admessageconfig_size() > 0)
            InterstitialAdLayer::instance()->ShowAd(&ads->bundle->model.admessageconfig(0));
        else
            engine::Log::Warning("[ads] No house-ad bundle with a message ad to show");
    } else if (what == "leaderboard") {
        GameServiceScreen::ShowLeaderboard(Social::leaderboardId());
    } else if (what == "achievements") {
        GameServiceScreen::ShowAchievements();
    }
}
}  // namespace

void Install(const std::optional<std::string>& adServer, const std::optional<std::string>& show) {
    if (adServer)
        if (ConfigBase* config = ConfigBase::instance()) config->extra["inAppAdsServerURL"] = *adServer;
    RVSupportMenu::SetInstance(std::make_unique<RVSupportMenuDesktop>());
    RVSupportMenu::OnExit() = [] { PublisherServices::QuitApplication(); };
    PublisherServices::instance().showRateApp = [](const std::string& provider) {
        RVSupportMenu::instance().showRateApp(provider);
    };
    ProfileHooks::instance().hasNetworkConnection = [] { return RVSupportMenu::instance().isNetworkConnected(); };

    RVSocialGaming::SetInstance(std::make_unique<RVSocialGamingDesktop>());
    RVSocialGamingDesktop::ShowLeaderboardScreen() = [](const std::string& id) { GameServiceScreen::ShowLeaderboard(id); };
    RVSocialGamingDesktop::ShowAchievementsScreen() = [] { GameServiceScreen::ShowAchievements(); };
    RVFacebook::SetInstance(std::make_unique<RVFacebookDesktop>());
    RVFacebookDesktop::Notify() = Tell;

    PublisherAds::Install();
    ad_placement::ChestGame() = [](std::function<void()> onClosed) { CheckTouch::Show(std::move(onClosed)); };
    AnalyticsSink::Set(std::make_shared<LoggingAnalyticsSink>());

    // The ad overlay and the house-ad service live across scenes; each load makes sure they are
    // there (the first load makes them), and the cached bundle is in use before the first poll.
    engine::Scenes::onSceneLoaded().Add([](const std::string&) { AdSimulatorOverlay::Ensure(); });
    if (AdBundle* ads = AdBundle::instance()) ads->LoadBundleFromCache();
    if (show) {
        auto pending = std::make_shared<std::string>(*show);
        engine::Scenes::onSceneLoaded().Add([pending](const std::string&) {
            if (pending->empty()) return;
            std::string what = std::exchange(*pending, std::string());
            BehaviourExtensions::WaitAndExecute(AdSimulatorOverlay::Ensure(), 0.3f, [what] { ShowOnStart(what); });
        });
    }
}

void ConfigureWinDialog(UIWinDialog& dialog) {
    dialog.shieldAddress = [] { return PublisherAds::instance().ShieldAddress; };
    dialog.requestInterstitial = [] { PublisherAds::instance().ChaPing(true); };
    dialog.tapGate = [](std::function<void()> onClosed) {
        if (!Ads::instance().shouldShowAds()) return onClosed();
        CheckTouch::Show(std::move(onClosed));
    };
    dialog.share = [](const std::string& app, const std::string& title, const std::string& subtitle,
                      const std::string& description, const std::string& link) {
        RVFacebook::instance().showShareDialog(app, title, subtitle, description, link);
    };
    dialog.storeLink = [](const std::string&) { return RVSupportMenuDesktop::RateUrl(); };
}

void ConfigureMatchUI(MatchUI& ui) {
    ui.requestInterstitial = [] { ad_placement::PauseMenuOpened(); };
}

void OnMatchCreated(int gameMode) {
    ad_placement::MatchCreated(gameMode, engine::Input::screenWidth(), engine::Input::screenHeight());
}

}  // namespace outside_services
