// The widget trees of the main menu and the multiplayer screen.
#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Grid.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "ui/Blink.h"
#include "ui/LeagueMenu.h"
#include "ui/MainMenuLayer.h"
#include "ui/MenuLayouts.h"
#include "ui/MenuWidgets.h"
#include "ui/widgets/UITools.h"

using engine::ui2d::Anchor;
using engine::ui2d::CreateWidget;
using engine::ui2d::Label;
using engine::ui2d::Panel;
using engine::ui2d::Sprite;
using menu_widgets::MakeLabel;

namespace menu_layouts {
namespace {
// Seven tabs of 164 and six gaps of 14 make a row 1232 wide. With the strip starting at x 10 it
// ends at 1242, still inside the 1260-wide view. The height of 300 leaves 15 above and below in
// the 330-high view. Another tab or a wider one makes the row longer than the view.
constexpr glm::vec2 kTabSize{164.0f, 300.0f};

// One row of the tab table. The handler is a pointer to a member function, so a row needs no menu;
// MakeTab supplies the menu. The object name serves twice: it names the tab's game object, and
// BuildMainMenu compares it to decide which extras the tab gets, so a rename must be made in both
// places.
struct TabSpec {
    const char* object;
    engine::Text text;
    engine::Text hint;
    glm::vec4 colour;
    void (MainMenuLayer::*press)();
};

// Positions count from the tab's centre, 150 from its top and bottom edges. The title covers 25 to
// 75 above the centre and the hint runs from the centre down to -100. The lowest 50 units stay
// free, and the league tab puts its time panel there.
Panel* MakeTab(Panel* strip, MainMenuLayer* menu, const TabSpec& spec) {
    Panel* tab = UITools::MakePanel(strip, spec.object, kTabSize, spec.colour);
    Label* label = MakeLabel(tab, "Label", spec.text, 34.0f, {0.0f, 50.0f}, {150.0f, 50.0f});
    label->effect = engine::ui2d::TextEffect::Outline;
    label->shrinkToFit = true;
    Label* hint = MakeLabel(tab, "Hint", spec.hint, 22.0f, {0.0f, -50.0f}, {140.0f, 100.0f});
    hint->wrap = true;
    hint->shrinkToFit = true;
    auto* button = tab->gameObject().AddComponent<engine::ui2d::Button>();
    UITools::TintButton(button, spec.colour);
    // The handler is copied out because spec refers to a row of a local array that is gone once
    // BuildMainMenu returns, long before a press. The menu pointer can be kept as it is: the menu
    // component sits on the root panel above these tabs.
    auto press = spec.press;
    button->onClick.Add([menu, press] { (menu->*press)(); });
    return tab;
}

// A red "!" in the tab's top-right corner.
Sprite* MakeBadge(Panel* tab) {
    // The badge's top-right corner lies 8 units in from the tab's corner on both sides.
    Sprite* badge = engine::ui2d::MakePicture(tab, "Exclamation", menu_widgets::kRedButton, Anchor::TopRight,
                                              {-8.0f, -8.0f}, {44.0f, 44.0f});
    MakeLabel(badge, "Mark", engine::Text::Verbatim("!"), 30.0f, glm::vec2(0.0f), badge->size);
    badge->gameObject().AddComponent<Blink>()->widget = badge;
    // Starts hidden, so a fresh menu flags nothing until the badge is activated.
    badge->gameObject().SetActive(false);
    return badge;
}
}  // namespace

// Builds the menu's own widgets and stores the ones its logic needs. The pointers to the other
// screens and to the achievement dialog stay null here; BuildMenuScene fills them once those
// screens exist, and must do so before the tabs are usable. The returned menu sits on a hidden
// root.
MainMenuLayer* BuildMainMenu(engine::Component* canvas) {
    // No back button is made: the flag and the name take its place at the left of the header.
    menu_widgets::Layer layer =
        menu_widgets::MakeLayer(canvas, "MainMenuLayer", engine::Text::Verbatim("Court Hero 3D"), false);
    auto* menu = layer.root->gameObject().AddComponent<MainMenuLayer>();
    menu->ballsLabel = layer.balls;
    // Layer does not hand out the header panel, so it is reached as the title's parent. This
    // relies on MakeLayer placing the title directly under the header; a panel put between them
    // would receive the flag, name and leaderboard button instead.
    engine::ui2d::Widget* header = layer.title->transform().parent()->gameObject().GetComponent<Panel>();
    menu->flag = engine::ui2d::MakePicture(header, "Flag", "", Anchor::Left, {20.0f, 0.0f}, {72.0f, 48.0f});
    menu->nameLabel = MakeLabel(header, "Name", "", 30.0f, glm::vec2(0.0f), {240.0f, 50.0f});
    // MakeLabel places the name at the centre, so it is anchored again here. The flag covers 20 to
    // 92 from the left edge, which leaves a gap of 12 before the name at 104.
    menu->nameLabel->SetAnchor(Anchor::Left, {104.0f, 0.0f});
    menu->nameLabel->align = engine::ui2d::TextAlign::Left;
    // MakeLayer makes the title 560 wide. At 380 it gives back 90 on each side for the name and
    // the leaderboard button, and it still shrinks to fit.
    layer.title->size = {380.0f, 70.0f};
    // The leaderboard button: the experience, and a press opens the game service's leaderboard.
    Panel* board =
        UITools::MakePanel(header, "LeaderboardButton", {200.0f, 56.0f}, {0.25f, 0.3f, 0.45f, 1.0f});
    // The balls label is 220 wide and ends 20 from the right edge, so it reaches in to 240. The
    // button's right edge at 250 keeps 10 clear of it.
    board->SetAnchor(Anchor::Right, {-250.0f, 0.0f});
    menu->expLabel = MakeLabel(board, "Exp", "", 28.0f, glm::vec2(0.0f), {190.0f, 50.0f});
    menu->expLabel->shrinkToFit = true;
    auto* boardButton = board->gameObject().AddComponent<engine::ui2d::Button>();
    UITools::TintButton(boardButton, board->color);
    boardButton->onClick.Add([menu] { menu->OnLeaderboard(); });

    // The view draws nothing itself but clips the tabs and remains a raycast target, so the
    // pointer also meets it in the gaps between tabs.
    Panel* view = UITools::MakePanel(layer.root, "TabStrip", {1260.0f, 330.0f}, {0, 0, 0, 0});
    view->drawBackground = false;
    view->clip = true;
    view->raycastTarget = true;
    view->SetPosition({0.0f, 0.0f});
    menu->scroll = view->gameObject().AddComponent<engine::ui2d::ScrollView>();
    menu->scroll->vertical = false;
    Panel* strip = CreateWidget<Panel>(view, "Tabs");
    // Anchored and pivoted at the top left, the strip keeps its left edge in place while the grid
    // resizes it to fit the tabs. With a centred pivot it would grow to both sides and push the
    // first tab out of the view.
    strip->anchorMin = strip->anchorMax = {0.0f, 1.0f};
    strip->pivot = {0.0f, 1.0f};
    strip->SetPosition({10.0f, -15.0f});
    auto* grid = strip->gameObject().AddComponent<engine::ui2d::Grid>();
    grid->spacing = {14.0f, 0.0f};
    grid->resizeToFit = true;
    grid->repositionNow = true;
    menu->scroll->content = strip;

    const TabSpec tabs[] = {
        {"CareerTab",
         engine::tr("职业生涯"),
         engine::tr("和训练伙伴比赛，赢星星"),
         {0.2f, 0.45f, 0.8f, 1.0f},
         &MainMenuLayer::OnCareer},
        {"LeagueTab",
         engine::tr("联赛"),
         engine::tr("八人联赛，争夺晋级"),
         {0.15f, 0.55f, 0.35f, 1.0f},
         &MainMenuLayer::OnLeague},
        {"TournamentTab",
         engine::tr("锦标赛"),
         engine::tr("淘汰赛，赢取奖牌"),
         {0.6f, 0.4f, 0.1f, 1.0f},
         &MainMenuLayer::OnTournaments},
        {"MultiplayerTab",
         engine::tr("多人游戏"),
         engine::tr("双人同屏或在线对战"),
         {0.5f, 0.25f, 0.6f, 1.0f},
         &MainMenuLayer::OnMultiplayer},
        {"ShopTab",
         engine::tr("商店"),
         engine::tr("球拍、球鞋、球场和服装"),
         {0.7f, 0.3f, 0.3f, 1.0f},
         &MainMenuLayer::OnShop},
        {"RankingsTab",
         engine::tr("排行榜"),
         engine::tr("战队和选手排名"),
         {0.25f, 0.5f, 0.6f, 1.0f},
         &MainMenuLayer::OnRankings},
        {"SettingsTab",
         engine::tr("设置"),
         engine::tr("名字和国家"),
         {0.35f, 0.38f, 0.45f, 1.0f},
         &MainMenuLayer::OnSettings},
    };
    for (const TabSpec& spec : tabs) {
        Panel* tab = MakeTab(strip, menu, spec);
        // Made a string so that == compares the characters; on two plain char pointers it would
        // compare addresses.
        const std::string name = spec.object;
        if (name == "CareerTab") {
            // The keyboard starts on the modes, not on the header above them.
            tab->gameObject().GetComponent<engine::ui2d::Button>()->focusFirst = true;
            menu->careerTab = tab;
            menu->firstTab = tab;
            menu->exclamationCareer = MakeBadge(tab);
        } else if (name == "LeagueTab") {
            menu->leagueTab = tab;
            menu->exclamationLeague = MakeBadge(tab);
            // The panel covers 10 to 50 above the tab's bottom edge. The hint ends at 50, so the
            // two touch without overlapping.
            Panel* wait =
                UITools::MakePanel(tab, "LeagueMainButton", {150.0f, 40.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
            wait->SetAnchor(Anchor::Bottom, {0.0f, 10.0f});
            auto* badge = wait->gameObject().AddComponent<LeagueMainButton>();
            badge->sprite = wait;
            badge->label = MakeLabel(wait, "Time", "", 22.0f, glm::vec2(0.0f), wait->size);
            menu->leagueBadge = badge;
        } else if (name == "RankingsTab") {
            menu->exclamationRankings = MakeBadge(tab);
        } else if (name == "MultiplayerTab") {
            // This takes the corner the red badges use on other tabs. The multiplayer tab has no
            // badge, so the two cannot collide.
            Label* isNew = MakeLabel(tab, "New", engine::tr("新！"), 24.0f, glm::vec2(0.0f), {60.0f, 36.0f});
            isNew->shrinkToFit = true;
            isNew->SetAnchor(Anchor::TopRight, {-8.0f, -8.0f});
            isNew->color = {1.0f, 0.85f, 0.2f, 1.0f};
            menu->multiplayerNewLabel = isNew;
        }
    }

    Panel* ad = UITools::MakePanel(layer.root, "AdPanel", {728.0f, 90.0f}, menu_widgets::kCardColour);
    ad->SetAnchor(Anchor::Bottom, {0.0f, 20.0f});
    menu->adPanel = ad;

    // The hand points up at the tab from below it; its fingertip is the picture's top middle.
    Sprite* hand = engine::ui2d::MakePicture(layer.root, "Hand", "hand", Anchor::Center, glm::vec2(0.0f),
                                             {64.0f, 80.0f});
    hand->pivot = {0.5f, 1.0f};
    hand->depth = 50;
    menu->hand = hand->gameObject().AddComponent<PointingHand>();
    menu->hand->pointer = hand;
    // Hidden with no target set, so isPointing() is false until StartPointing is given a widget.
    hand->gameObject().SetActive(false);
    return menu;
}

// The buttons are 420 wide and centred at -250 and 250, which leaves 80 between them. Their lower
// edges are at -80 and the hints begin at -100, 20 below. Both click handlers keep a plain pointer
// to the screen, which lives on the root above the buttons.
MultiplayerSelectLayer* BuildMultiplayerSelect(engine::Component* canvas) {
    menu_widgets::Layer layer =
        menu_widgets::MakeLayer(canvas, "MultiplayerSelectLayer", engine::tr("多人游戏"), true);
    auto* screen = layer.root->gameObject().AddComponent<MultiplayerSelectLayer>();
    screen->ballsLabel = layer.balls;
    menu_widgets::MakePictureButton(layer.root, "SplitScreen", engine::tr("双人同屏"),
                                    menu_widgets::kGreenButton, {420.0f, 200.0f}, 40.0f, {-250.0f, 20.0f},
                                    [screen] { screen->OnSplitScreen(); });
    menu_widgets::MakePictureButton(layer.root, "Online", engine::tr("在线对战"), menu_widgets::kYellowButton,
                                    {420.0f, 200.0f}, 40.0f, {250.0f, 20.0f},
                                    [screen] { screen->OnOnline(); });
    MakeLabel(layer.root, "SplitScreenHint", engine::tr("两个人在同一台设备上对战"), 24.0f,
              {-250.0f, -120.0f}, {420.0f, 40.0f})
        ->shrinkToFit = true;
    MakeLabel(layer.root, "OnlineHint", engine::tr("和网上的选手对战"), 24.0f, {250.0f, -120.0f},
              {420.0f, 40.0f})
        ->shrinkToFit = true;
    return screen;
}

}  // namespace menu_layouts
