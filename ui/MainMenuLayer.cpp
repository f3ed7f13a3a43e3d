#include "ui/MainMenuLayer.h"

#include <cmath>

#include "core/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/GameConstants.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/LeagueController.h"
#include "progression/profile/PlayerSettings.h"
#include "social/OnlineRankings.h"
#include "social/Social.h"
#include "ui/AchivementDialog.h"
#include "ui/CareerMenu.h"
#include "ui/LeagueMenu.h"
#include "ui/MenuServices.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/PublisherServices.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

// A null widget hides the pointer, so the same call can start or stop it. Resetting the time
// starts each bob from the same point.
void PointingHand::StartPointing(engine::ui2d::Widget* widget) {
    target = widget;
    time = 0.0f;
    if (pointer) pointer->gameObject().SetActive(widget != nullptr);
}

void PointingHand::Hide() {
    target = nullptr;
    if (pointer) pointer->gameObject().SetActive(false);
}

void PointingHand::Update() {
    // Until the target has been laid out its rectangle means nothing, so the hand stays where it
    // is.
    if (!pointer || !target || !target->layout().valid) return;
    time += engine::Time::unscaledDeltaTime();
    const engine::ui2d::WidgetLayout& at = target->layout();
    // Taking the smaller y works whichever corner is the lower one.
    const float bottom = std::min(at.rectMin.y, at.rectMax.y);
    // Bobs just below the tab, pointing up at it.
    const float bob = 10.0f * (1.0f + std::sin(time * 6.0f));
    // The sine moves bob between 0 and 20, so the hand hangs 8 to 28 units below the tab's edge;
    // at time 0 it is 18 below.
    pointer->SetScreenPosition(at.LocalToScreen({0.0f, bottom - 8.0f - bob}));
}

// A function static, so it is shared by every menu instance and resets only when the program
// restarts.
bool& MainMenuLayer::hasShownPromo() {
    static bool shown = false;
    return shown;
}

// Returns a reference that callers write through. Being static, the value outlives the menu that
// is torn down for a match.
std::string& MainMenuLayer::InitialTab() {
    static std::string tab;
    return tab;
}

// Keep this list in step with the names OpenTab handles.
bool MainMenuLayer::IsTabName(const std::string& name) {
    for (const char* tab : {"career", "league", "tournament", "multiplayer", "shop", "rankings", "settings"})
        if (name == tab) return true;
    return false;
}

void MainMenuLayer::Awake() {
    // The back key asks before quitting instead of popping the only screen of the menus.
    escActivatesPop = false;
    if (adPanel) {
        adPanel->gameObject().SetActive(false);
        if (auto& fill = MenuServices::instance().fillAdPanel) fill(adPanel);
    }
}

// No ladder counts as locked, so the league tab then explains how to get in unless
// alwaysEnableLeague is set.
bool MainMenuLayer::isLeagueUnlocked() const {
    CareerGameMode* ladder = CareerGameMode::instance();
    return ladder && ladder->isLeagueWon();
}

void MainMenuLayer::RefreshHeader() {
    CareerBackend& careerBackend = CareerBackend::instance();
    menu_widgets::SetFittedText(nameLabel, careerBackend.ShownName(), 30.0f);
    GameConstants::SetFlag(flag, static_cast<GameConstants::Flags>(careerBackend.Flag()));
    menu_widgets::ShowBalls(ballsLabel);
    UITools::ChangeText(expLabel, engine::tr("{1} 经验").arg(PlayerSettings::instance().Model().score));
}

void MainMenuLayer::OnEnter() {
    UILayer::OnEnter();
    enteredFrame_ = engine::Time::frameCount();
    RefreshHeader();
    PlayerSettings& profile = PlayerSettings::instance();
    if (!CareerBackend::instance().isInitialized()) {
        if (hand) hand->StartPointing(careerTab);
        ConfigBase* config = ConfigBase::instance();
        if (config && !hasShownPromo() && config->isPromotedUser() && !config->promotionMessage.empty()) {
            hasShownPromo() = true;
            if (UIDialog* dialog = menu_widgets::Dialog("promotion"))
                dialog->ShowOk(engine::tr("祝贺你！"), config->shownPromotionMessage(),
                               engine::tr("好极了！"), [](bool) { menu_widgets::CloseDialog(); });
        }
    } else if (profile.Model().shownMainMenuTutorial || !isLeagueUnlocked()) {
        if (hand) hand->Hide();
        const bool announced = achivementDialog && achivementDialog->CheckAchivements();
        if (!announced && !shownInterstitialAd) {
            if (auto& house = MenuServices::instance().showHouseInterstitial)
                shownInterstitialAd = !MenuServices::ShieldAddress() && house();
        }
        UITools::SetActive(multiplayerNewLabel, false);
    } else {
        if (hand) hand->StartPointing(leagueTab);
        if (achivementDialog) achivementDialog->CheckAchivements();
    }
    OnlineRankings* ledger = OnlineRankings::instance();
    UITools::SetActive(exclamationRankings, ledger && ledger->countryPoints() > 0);
    UpdateBadges();

    // Opened on a given tab (the program's --menu): once, after the menu's own checks.
    if (!InitialTab().empty()) {
        const std::string tab = InitialTab();
        InitialTab().clear();
        if (!OpenTab(tab)) engine::Log::Warning("No menu tab named '" + tab + "'");
    }
}

void MainMenuLayer::UpdateBadges() {
    LeagueController& leagueController = LeagueController::instance();
    const bool leagueOpen = leagueController.isLeagueInProgress() && leagueController.isNextMatchActive() &&
                            (isLeagueUnlocked() || alwaysEnableLeague);
    CareerGameMode* ladder = CareerGameMode::instance();
    // One badge at a time; the league's wins.
    const bool careerBadge = !leagueOpen && ladder && ladder->HasEnoughMoneyForMatch();
    UITools::SetActive(exclamationLeague, leagueOpen);
    UITools::SetActive(exclamationCareer, careerBadge);
    if (leagueBadge) leagueBadge->Refresh();
}

void MainMenuLayer::Update() {
    UILayer::Update();
    if (!aligned_ && scroll && firstTab && firstTab->layout().valid) {
        aligned_ = true;
        scroll->AlignToLeft(firstTab, 10.0f);
    }
    menu_widgets::ShowBalls(ballsLabel);
    UpdateBadges();
    if (!isEntered || !engine::Input::backKeyDown()) return;
    // The press that popped a screen above us must not also ask to quit.
    if (engine::Time::frameCount() == enteredFrame_) return;
    NavigationManager* manager = NavigationManager::instance();
    if (!manager || manager->TopLayer() != &gameObject()) return;
    AskToQuit();
}

void MainMenuLayer::AskToQuit() {
    UIDialog* dialog = menu_widgets::Dialog("quit");
    if (!dialog) return;
    dialog->ShowYesNo(kQuitHeader, engine::tr("是否退出游戏？"), engine::tr("是"), engine::tr("否"),
                      [](bool yes) {
                          menu_widgets::CloseDialog();
                          if (yes) PublisherServices::QuitApplication();
                      });
}

// A missing manager does not block presses here; Push then reports it in the log.
bool MainMenuLayer::CanPress() const {
    NavigationManager* manager = NavigationManager::instance();
    // Under a dialog, or with a match on its way, the tabs are not ours to press.
    return isEntered && !MenuServices::matchLoading() && (!manager || manager->TopLayer() == &gameObject());
}

// The name is used only for the log, so a screen that was not wired up can be told apart.
void MainMenuLayer::Push(engine::GameObject* layer, const char* what) {
    NavigationManager* manager = NavigationManager::instance();
    if (!layer || !manager) {
        engine::Log::Error(std::string("The menu has no ") + what + " screen");
        return;
    }
    manager->Push(layer, true);
}

void MainMenuLayer::OnCareer() {
    if (!CanPress()) return;
    if (hand) hand->Hide();
    if (CareerBackend::instance().isInitialized()) {
        Push(career, "career");
        return;
    }
    // A new player names themself first; the career then welcomes them into the first match.
    // The career waits under the settings unentered, so its welcome comes once they are done.
    if (CareerMenu* menu = career ? career->GetComponent<CareerMenu>() : nullptr) menu->showWelcome = true;
    NavigationManager* manager = NavigationManager::instance();
    // Pushed first so that the settings end up on top and the career shows when they are popped.
    // The false is what keeps it unentered; Push passes true.
    if (manager && career) manager->Push(career, false);
    Push(settings, "settings");
}

void MainMenuLayer::OnLeague() {
    if (!CanPress()) return;
    if (!isLeagueUnlocked() && !alwaysEnableLeague) {
        menu_widgets::ShowMessage(engine::tr("需要邀请"),
                                  engine::tr("在职业模式中通过训练并获得 3 颗星，即可受邀参加联赛！"),
                                  engine::tr("确定"));
        return;
    }
    if (hand) hand->Hide();
    Push(league, "league");
    PlayerSettings::instance().MarkMainMenuTutorialShown();
}

void MainMenuLayer::OnTournaments() {
    if (CanPress()) Push(tournamentSelect, "tournament");
}

void MainMenuLayer::OnMultiplayer() {
    if (CanPress()) Push(multiplayer, "multiplayer");
}

void MainMenuLayer::OnShop() {
    if (CanPress()) Push(shop, "shop");
}

void MainMenuLayer::OnRankings() {
    if (!CanPress()) return;
    if (!CareerBackend::instance().isInitialized()) {
        menu_widgets::ShowMessage(engine::tr("未排名"), engine::tr("通过职业生涯中的培训，获得排名！"),
                                  engine::tr("确定"));
        return;
    }
    Push(rankings, "rankings");
}

void MainMenuLayer::OnSettings() {
    if (CanPress()) Push(settings, "settings");
}

void MainMenuLayer::OnLeaderboard() {
    if (!CanPress()) return;
    if (Social* social = Social::instance()) social->showLeaderboardSigningIn();
}

bool MainMenuLayer::OpenTab(const std::string& name) {
    if (name == "career")
        OnCareer();
    else if (name == "league")
        OnLeague();
    else if (name == "tournament")
        OnTournaments();
    else if (name == "multiplayer")
        OnMultiplayer();
    else if (name == "shop")
        OnShop();
    else if (name == "rankings")
        OnRankings();
    else if (name == "settings")
        OnSettings();
    else
        return false;
    return true;
}

void MultiplayerSelectLayer::OnSplitScreen() {
    if (!isEntered || MenuServices::matchLoading()) return;
    ScreenNavigation* navigation = ScreenNavigation::instance();
    if (!navigation) {
        engine::Log::Error("No scene loader in this scene; cannot start the split-screen match");
        return;
    }
    // Set only once navigation is known to exist, so a failed start leaves both buttons usable.
    MenuServices::SetMatchLoading(true);
    navigation->LoadSplitScreenMatch();
}

void MultiplayerSelectLayer::OnOnline() {
    if (!isEntered || MenuServices::matchLoading()) return;
    if (auto& lobby = MenuServices::instance().openOnlineLobby) return lobby();
    menu_widgets::ShowMessage(
        engine::tr("在线对战"),
        engine::tr("在线对战即将推出，敬请期待！现在可以和朋友在同一台设备上双人对战。"), engine::tr("确定"));
}
