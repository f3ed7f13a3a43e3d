#include "ui/MenuScene.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "ui/LoadingLayer.h"
#include "ui/MainNavigationManager.h"
#include "ui/AchivementDialog.h"
#include "ui/CareerMenu.h"
#include "ui/ComingSoonLayer.h"
#include "ui/LeagueMenu.h"
#include "ui/MainMenuLayer.h"
#include "ui/MenuLayouts.h"
#include "ui/MenuServices.h"
#include "ui/MenuWidgets.h"
#include "ui/NavigationManager.h"
#include "ui/TournamentLayer.h"
#include "ui/ScreenNavigation.h"
#include "ui/UIDialog.h"
#include "ui/UITools.h"

namespace first_scenes {
namespace {

using engine::ui2d::CreateWidget;
using engine::ui2d::Label;
using engine::ui2d::Panel;

// Above the dialog and every screen of the scene.
constexpr int kCurtainSortOrder = 1000;

// The screens another part of the game provides; until then their slots say so.
engine::GameObject* MakeRankingsScreen(engine::ui2d::Canvas* canvas) {
    return &ComingSoonLayer::Build(canvas, "RankingsLayer", "排行榜", "排行榜即将推出。")->gameObject();
}

engine::GameObject* MakeSettingsScreen(engine::ui2d::Canvas* canvas) {
    ComingSoonLayer* screen = ComingSoonLayer::Build(canvas, "PlayerSettingsLayer", "设置",
                                                     "名字和国家的设置即将推出。现在你的名字是“你”。");
    // A new player comes here first from the career tab: the profile must exist afterwards.
    screen->createsProfile = true;
    return &screen->gameObject();
}

engine::GameObject* MakeShopScreen(engine::ui2d::Canvas* canvas) {
    return &ComingSoonLayer::Build(canvas, "ShopLayer", "商店", "商店即将推出。")->gameObject();
}

}  // namespace

engine::GameObject* MakeCurtain() {
    engine::GameObject* curtain = engine::GameObject::Create("Curtain");
    auto* canvas = curtain->AddComponent<engine::ui2d::Canvas>();
    canvas->sortOrder = kCurtainSortOrder;
    Panel* background = UITools::MakePanel(canvas, "Background", glm::vec2(0.0f), {0.0f, 0.0f, 0.0f, 1.0f});
    background->SetAnchor(engine::ui2d::Anchor::Stretch);
    background->size = glm::vec2(0.0f);
    auto* loading = curtain->AddComponent<LoadingLayer>();
    loading->background = background;
    return curtain;
}

void BuildMenuScene() {
    MenuServices::SetMatchLoading(false);
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    engine::GameObject* nav = engine::GameObject::Create("Navigation");
    nav->SetActive(false);
    auto* manager = nav->AddComponent<MainNavigationManager>();
    nav->AddComponent<ScreenNavigation>();
    manager->curtainTemplate = MakeCurtain;

    MainMenuLayer* menu = menu_layouts::BuildMainMenu(canvas);
    menu->career = &CareerMenu::Build(canvas)->gameObject();
    menu->league = &LeagueMenu::Build(canvas)->gameObject();
    TournamentScreens tournaments = BuildTournamentScreens(canvas);
    menu->tournamentSelect = tournaments.select;
    menu->multiplayer = &menu_layouts::BuildMultiplayerSelect(canvas)->gameObject();
    menu->rankings = MakeRankingsScreen(canvas);
    menu->settings = MakeSettingsScreen(canvas);
    menu->shop = MakeShopScreen(canvas);
    // Modal screens last, so they draw over every screen.
    menu->achivementDialog = AchivementDialog::Create(canvas);
    UIDialog::Create(canvas);

    manager->startLayer = &menu->gameObject();
    manager->tournamentSelect = tournaments.select;
    TournamentLayer* bracket = tournaments.layer;
    manager->tournamentLayer = [bracket](const std::shared_ptr<Tournament>& tournament) {
        if (tournament) bracket->Load(tournament.get());
    };
    engine::GameObject* shop = menu->shop;
    menu_widgets::SetShopOpener([shop] {
        if (NavigationManager* m = NavigationManager::instance()) m->Push(shop, true);
    });
    nav->SetActive(true);
}

}  // namespace first_scenes
