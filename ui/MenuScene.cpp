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
#include "ui/QuickMatchMenu.h"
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

void MakeMenuButton(engine::Component* parent, const std::string& name, const std::string& text,
                    glm::vec2 position, std::function<void()> onClick) {
    UITools::MakeTextButton(parent, name, text, {440.0f, 120.0f}, 44.0f, position, std::move(onClick));
}

QuickMatchMenu* MakeStartLayer(engine::ui2d::Canvas* canvas) {
    Panel* layer = UITools::MakePanel(canvas, "QuickMatchMenu", glm::vec2(0.0f), {0.05f, 0.07f, 0.12f, 1.0f});
    layer->SetAnchor(engine::ui2d::Anchor::Stretch);
    layer->size = glm::vec2(0.0f);
    layer->gameObject().SetActive(false);
    auto* menu = layer->gameObject().AddComponent<QuickMatchMenu>();

    Label::Create(layer, QuickMatchMenu::kTitle, 64.0f, {0.0f, 280.0f});
    Label::Create(layer, QuickMatchMenu::kSubtitle, 36.0f, {0.0f, 210.0f});
    menu->flag = CreateWidget<engine::ui2d::Sprite>(layer, "Flag");
    menu->flag->size = {72.0f, 48.0f};
    menu->flag->SetPosition({-260.0f, 130.0f});
    menu->nameLabel = Label::Create(layer, "", 36.0f, {-60.0f, 130.0f});
    menu->ballsLabel = Label::Create(layer, "", 36.0f, {220.0f, 130.0f});

    MakeMenuButton(layer, "CareerMatch", "生涯比赛", {-240.0f, 10.0f}, [menu] { menu->PlayCareer(); });
    MakeMenuButton(layer, "LeagueMatch", "联赛比赛", {240.0f, 10.0f}, [menu] { menu->PlayLeague(); });
    MakeMenuButton(layer, "TournamentMatch", "锦标赛", {-240.0f, -140.0f},
                   [menu] { menu->PlayTournament(); });
    MakeMenuButton(layer, "SplitScreenMatch", "双人对战", {240.0f, -140.0f},
                   [menu] { menu->PlaySplitScreen(); });

    menu->statusLabel = Label::Create(layer, "", 30.0f, {0.0f, -270.0f});
    menu->statusLabel->size = {1100.0f, 90.0f};
    return menu;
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
    auto* canvas = engine::GameObject::Create("UI")->AddComponent<engine::ui2d::Canvas>();
    engine::GameObject* nav = engine::GameObject::Create("Navigation");
    nav->SetActive(false);
    auto* manager = nav->AddComponent<MainNavigationManager>();
    nav->AddComponent<ScreenNavigation>();
    manager->curtainTemplate = MakeCurtain;

    QuickMatchMenu* menu = MakeStartLayer(canvas);
    engine::GameObject* start = &menu->gameObject();
    manager->startLayer = start;
    // No tournament screen yet: the start screen stays under it, so it shows that tournament's
    // state itself and is shown in the screen's place.
    manager->tournamentLayer = [menu, start](const std::shared_ptr<Tournament>& tournament) {
        if (tournament) menu->ShowTournament(*tournament);
        start->SetActive(true);
        menu->OnEnter();
    };
    UIDialog::Create(canvas);
    nav->SetActive(true);
}

}  // namespace first_scenes
