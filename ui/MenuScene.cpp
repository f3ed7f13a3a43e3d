/*
 * Assembles the menu scene on one canvas and connects its screens. The navigation object is
 * created inactive, the screens are built, their objects are handed to the main menu and the
 * navigation manager, and only then is navigation switched on. The main menu opens other screens
 * through the pointers set here, so a new screen has to be built and assigned before that last
 * step.
 */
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
#include "ui/AchivementDialog.h"
#include "ui/CareerMenu.h"
#include "ui/LeagueMenu.h"
#include "ui/MainMenuLayer.h"
#include "ui/MainNavigationManager.h"
#include "ui/MenuLayouts.h"
#include "ui/MenuServices.h"
#include "ui/MenuWidgets.h"
#include "ui/PlayerSettingsLayer.h"
#include "ui/RankingsLayer.h"
#include "ui/SaveProblemNotice.h"
#include "ui/ScreenNavigation.h"
#include "ui/ShopLayer.h"
#include "ui/TournamentLayer.h"
#include "ui/widgets/LoadingLayer.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

namespace first_scenes {
namespace {

using engine::ui2d::CreateWidget;
using engine::ui2d::Label;
using engine::ui2d::Panel;

// Above the dialog and every screen of the scene.
constexpr int kCurtainSortOrder = 1000;

}  // namespace

engine::GameObject* MakeCurtain() {
    engine::GameObject* curtain = engine::GameObject::Create("Curtain");
    auto* canvas = curtain->AddComponent<engine::ui2d::Canvas>();
    canvas->sortOrder = kCurtainSortOrder;
    Panel* background = UITools::MakePanel(canvas, "Background", glm::vec2(0.0f), {0.0f, 0.0f, 0.0f, 1.0f});
    background->SetAnchor(engine::ui2d::Anchor::Stretch);
    // On a stretched widget the size is added to the parent's extent, so zero means exactly full
    // screen.
    background->size = glm::vec2(0.0f);
    auto* loading = curtain->AddComponent<LoadingLayer>();
    loading->background = background;
    return curtain;
}

void BuildMenuScene() {
    // The flag outlives the scene. Left set by the match that was just played, it would make the
    // menus ignore every further press that starts a match.
    MenuServices::SetMatchLoading(false);
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    engine::GameObject* nav = engine::GameObject::Create("Navigation");
    // Inactive until the end of the function, so navigation does not run while its start layer and
    // tournament hooks are still unset.
    nav->SetActive(false);
    auto* manager = nav->AddComponent<MainNavigationManager>();
    nav->AddComponent<ScreenNavigation>();
    nav->AddComponent<SaveProblemNotice>();
    manager->curtainTemplate = MakeCurtain;

    MainMenuLayer* menu = menu_layouts::BuildMainMenu(canvas);
    menu->career = &CareerMenu::Build(canvas)->gameObject();
    menu->league = &LeagueMenu::Build(canvas)->gameObject();
    TournamentScreens tournaments = BuildTournamentScreens(canvas);
    menu->tournamentSelect = tournaments.select;
    menu->multiplayer = &menu_layouts::BuildMultiplayerSelect(canvas)->gameObject();
    menu->rankings = &RankingsLayer::Create(canvas)->gameObject();
    menu->settings = &PlayerSettingsLayer::Create(canvas)->gameObject();
    menu->shop = &ShopLayer::Create(canvas)->gameObject();
    // Modal screens last, so they draw over every screen.
    menu->achivementDialog = AchivementDialog::Create(canvas);
    UIDialog::Create(canvas);

    manager->startLayer = &menu->gameObject();
    manager->tournamentSelect = tournaments.select;
    // The lambda keeps only this pointer, because the tournaments struct is a local.
    // MainNavigationManager calls it after pushing the start and tournament selection screens, so
    // the bracket opens above both.
    TournamentLayer* bracket = tournaments.layer;
    manager->tournamentLayer = [bracket](const std::shared_ptr<Tournament>& tournament) {
        if (tournament) bracket->Load(tournament.get());
    };
    // The opener is kept in a static and replaced at each build. It captures nothing, so it holds
    // no pointer into a scene that has gone.
    menu_widgets::SetShopOpener([] { ShopNavigation::OpenShopTab(); });
    nav->SetActive(true);
}

}  // namespace first_scenes
