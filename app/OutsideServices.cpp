#include "app/OutsideServices.h"

#include <memory>
#include <utility>

#include "ads/AdBundle.h"
#include "ads/AdPacing.h"
#include "ads/AdPlacement.h"
#include "ads/AdSimulator.h"
#include "ads/Ads.h"
#include "ads/SampleAds.h"
#include "ads/analytics/AnalyticsSink.h"
#include "core/BehaviourExtensions.h"
#include "core/ConfigBase.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/ui2d/Panel.h"
#include "match/MatchController.h"
#include "match/MatchUI.h"
#include "progression/CareerGameMode.h"
#include "progression/UIWinDialog.h"
#include "progression/profile/PlayerSettings.h"
#include "progression/profile/ProfileHooks.h"
#include "social/RVFacebook.h"
#include "social/RVSocialGamingDesktop.h"
#include "social/RVSupportMenu.h"
#include "social/Social.h"
#include "ui/AdSimulatorOverlay.h"
#include "ui/CheckTouch.h"
#include "ui/GameServiceScreens.h"
#include "ui/MainMenuLayer.h"
#include "ui/MenuServices.h"
#include "ui/TopAdsAnchor.h"
#include "ui/UIAdPanel.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/PublisherServices.h"
#include "ui/widgets/UIDialog.h"

namespace outside_services {

namespace {
void Tell(const engine::Text& message) {
    if (UIDialog* dialog = UIDialog::instance()) {
        dialog->ShowOk(engine::tr("分享"), message, engine::tr("好的"), [](bool) {});
    } else {
        engine::Log::Info(message.str());
    }
}
}  // namespace

namespace {
// A main menu made before the first bundle arrived gets its panel when the bundle comes.
void FillWaitingPanels() {
    for (auto* panel : engine::World::Current().FindObjectsOfType<engine::ui2d::Panel>(true))
        if (panel->gameObject().name() == "AdPanel") UIAdPanel::Fill(panel);
}

void WireMenus() {
    MenuServices& menus = MenuServices::instance();
    menus.shieldAddress = [] { return PublisherAds::instance().ShieldAddress; };
    menus.requestInterstitial = [] { ad_placement::ModeMenuShown(); };
    menus.showChest = [](std::function<void()> onClosed) { ad_placement::BeforeMatch(std::move(onClosed)); };
    menus.fillAdPanel = [](engine::ui2d::Widget* slot) {
        UIAdPanel::Fill(slot);
        // The main menu is being made: its interstitial rule, then the banner with room for it.
        AdBundle* ads = AdBundle::instance();
        CareerGameMode* career = CareerGameMode::instance();
        Ads::instance().OnMainMenuCreated(career && career->isLeagueWon(),
                                          ads && ads->InterstitialAd() != nullptr,
                                          PlayerSettings::instance().TotalGamesPlayed());
        ad_placement::MainMenuShown();
        // Room for the banner only where one can show: the edition without ads keeps none.
        if (ad_placement::Withheld() || !slot || !slot->transform().parent()) return;
        engine::GameObject& screen = slot->transform().parent()->gameObject();
        if (!screen.GetComponent<TopAdsAnchor>()) screen.AddComponent<TopAdsAnchor>();
    };
    // The banner belongs to the main menu (the one screen that leaves room for it): it goes when
    // another screen comes on top and returns with the menu.
    NavigationManager::onLayerChanged().Add([] {
        NavigationManager* nav = NavigationManager::instance();
        engine::GameObject* top = nav ? nav->TopLayer() : nullptr;
        if (top && top->GetComponent<MainMenuLayer>())
            ad_placement::MainMenuShown();
        else
            PublisherAds::instance().HideBanner();
    });
    menus.showHouseInterstitial = [] {
        AdBundle* ads = AdBundle::instance();
        if (!ads) return false;
        ads->TryToRefreshBundle(false, nullptr);
        return InterstitialAdLayer::instance()->ShowAd(ads->InterstitialAd());
    };
}

// Opens what --show names, a few frames after the scene is up so its screens are laid out.
void ShowOnStart(const std::string& what) {
    if (what == "interstitial") {
        PublisherAds::instance().ChaPing(true);
    } else if (what == "video") {
        PublisherAds::instance().CallAdEvent(AdKind::VideoClick,
                                             [] { engine::Log::Info("[ads] Sample reward earned"); });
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

void Install(const std::optional<std::string>& adServer, const std::optional<std::string>& show,
             bool sampleAds) {
    sample_ads::Apply(sampleAds);
    ad_pacing::Reset();
    if (adServer)
        if (ConfigBase* config = ConfigBase::instance()) config->extra["inAppAdsServerURL"] = *adServer;
    RVSupportMenu::SetInstance(std::make_unique<RVSupportMenuDesktop>());
    RVSupportMenu::OnExit() = [] { PublisherServices::QuitApplication(); };
    PublisherServices::instance().showRateApp = [](const std::string& provider) {
        RVSupportMenu::instance().showRateApp(provider);
    };
    ProfileHooks::instance().hasNetworkConnection = [] {
        return RVSupportMenu::instance().isNetworkConnected();
    };

    RVSocialGaming::SetInstance(std::make_unique<RVSocialGamingDesktop>());
    RVSocialGamingDesktop::ShowLeaderboardScreen() = [](const std::string& id) {
        GameServiceScreen::ShowLeaderboard(id);
    };
    RVSocialGamingDesktop::ShowAchievementsScreen() = [] { GameServiceScreen::ShowAchievements(); };
    RVFacebook::SetInstance(std::make_unique<RVFacebookDesktop>());
    RVFacebookDesktop::Notify() = Tell;

    PublisherAds::Install();
    WireMenus();
    ad_placement::ChestGame() = [](std::function<void()> onClosed) { CheckTouch::Show(std::move(onClosed)); };
    AnalyticsSink::Set(std::make_shared<LoggingAnalyticsSink>());

    // The ad overlay and the house-ad service live across scenes; each load makes sure they are
    // there (the first load makes them), and the cached bundle is in use before the first poll.
    engine::Scenes::onSceneLoaded().Add([](const std::string& scene) {
        AdSimulatorOverlay::Ensure();
        if (scene != MatchController::kSceneName) ad_placement::MatchLeft();
    });
    if (AdBundle* ads = AdBundle::instance()) {
        ads->onBundleLoaded.Add(FillWaitingPanels);
        ads->LoadBundleFromCache();
    }
    if (show) {
        auto pending = std::make_shared<std::string>(*show);
        engine::Scenes::onSceneLoaded().Add([pending](const std::string&) {
            if (pending->empty()) return;
            std::string what = std::exchange(*pending, std::string());
            BehaviourExtensions::WaitAndExecute(AdSimulatorOverlay::Ensure(), 0.3f,
                                                [what] { ShowOnStart(what); });
        });
    }
}

void ConfigureWinDialog(UIWinDialog& dialog) {
    // The placement decides between the chest game, the shielded build's interstitial and nothing.
    dialog.tapGate = [](std::function<void()> onClosed) {
        ad_placement::ResultDialogShown(nullptr, std::move(onClosed));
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
    // The match display has no room kept for a banner; the simulated one stays off in matches.
    PublisherAds::instance().HideBanner();
}

}  // namespace outside_services
