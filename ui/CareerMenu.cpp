/*
 * Builds the career screen from the ladder's groups and starts the match the player picks. Build
 * makes a card per group, with a prize card after it where the group has prizes, and Refresh
 * paints locks, stars, prices and balls from the current data. A play button and the welcome
 * dialog both go through Play, which checks the balls and leaves payment and loading to a callback
 * given to MenuServices. Cards and buttons keep pointers into the ladder's own lists, so those
 * lists must not be rebuilt or resized while the screen lives.
 */
#include "ui/CareerMenu.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Grid.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "players/data/GameConstants.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/CareerGameMode.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/catalogue/ShopItems.h"
#include "ui/MainMenuLayer.h"
#include "ui/MenuServices.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenNavigation.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

using engine::ui2d::CreateWidget;
using engine::ui2d::Label;
using engine::ui2d::Panel;
using engine::ui2d::Sprite;
using menu_widgets::MakeLabel;

namespace {
// Holds the menu that instance() hands out. Awake fills it and OnDestroy empties it; the reference
// return lets both assign through the call.
CareerMenu*& CurrentCareerMenu() {
    static CareerMenu* menu = nullptr;
    return menu;
}

const glm::vec4 kStarWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kStarBlack{0.08f, 0.08f, 0.08f, 1.0f};
constexpr glm::vec2 kCardSize{290.0f, 570.0f};
constexpr glm::vec2 kPrizeCardSize{170.0f, 570.0f};
constexpr glm::vec2 kPlayButtonSize{266.0f, 92.0f};
constexpr float kCardHeaderHeight = 60.0f;

engine::Text OpponentName(const CareerPlayer& p) {
    return PlayerDeffinition::ShownName(PlayerDeffinition::instance().definitionForIndex(p.playerDef).name);
}

// The button stores the opponent's address and its click handler captures the same pointer, so the
// opponent must be the ladder's own element, not a temporary copy. Price and star colours stay
// unset here until Refresh.
CareerPlayButton* MakePlayButton(Panel* card, CareerMenu* menu, const CareerPlayer& opponent) {
    Panel* panel =
        UITools::MakePanel(card, "Career_" + opponent.id(), kPlayButtonSize, UITools::kButtonColour);
    auto* b = panel->gameObject().AddComponent<CareerPlayButton>();
    b->careerPlayer = &opponent;
    b->flag = CreateWidget<Sprite>(panel, "Flag");
    b->flag->size = {60.0f, 40.0f};
    b->flag->SetPosition({-95.0f, 18.0f});
    b->name = MakeLabel(panel, "Name", OpponentName(opponent), 26.0f, {30.0f, 18.0f}, {150.0f, 40.0f});
    Sprite* ball = engine::ui2d::MakePicture(panel, "BallIcon", menu_widgets::kBallIcon,
                                             engine::ui2d::Anchor::Center, {-105.0f, -24.0f}, {26.0f, 26.0f});
    (void)ball;
    b->balls = MakeLabel(panel, "Price", "", 24.0f, {-50.0f, -24.0f}, {70.0f, 34.0f});
    for (int i = 0; i < 3; ++i) {
        // The stars stand 34 apart, at x = 40, 74 and 108.
        b->stars[i] = engine::ui2d::MakePicture(panel, "Star" + std::to_string(i), "star-full",
                                                engine::ui2d::Anchor::Center, {40.0f + 34.0f * i, -24.0f},
                                                {30.0f, 30.0f});
    }
    b->button = panel->gameObject().AddComponent<engine::ui2d::Button>();
    UITools::TintButton(b->button, UITools::kButtonColour);
    const CareerPlayer* p = &opponent;
    b->button->onClick.Add([menu, p] { menu->Play(*p); });
    return b;
}
}  // namespace

// A locked opponent still gets flag, price and stars; only the button is switched off.
void CareerPlayButton::Refresh(bool enabled) {
    if (!careerPlayer) return;
    GameConstants::SetFlag(flag,
                           PlayerDeffinition::instance().definitionForIndex(careerPlayer->playerDef).flag);
    UITools::ChangeText(balls, std::to_string(careerPlayer->balls));
    // With two stars earned, indices 0 and 1 turn white and index 2 turns black.
    const int earned = whiteStars();
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->color = i < earned ? kStarWhite : kStarBlack;
    if (button) button->SetEnabled(enabled);
}

int CareerPlayButton::whiteStars() const {
    // Capped at 3 because the button has three star pictures; without an opponent the count is 0.
    return careerPlayer ? std::min(careerPlayer->stars(), 3) : 0;
}

void CareerTableElement::Refresh(bool enabled) {
    isEnabled = enabled;
    // A card without a group shows the locked header even when it is enabled.
    UITools::ChangeText(header, enabled && group ? group->shownName() : kLockedHeader);
    for (CareerPlayButton* b : buttons) b->Refresh(enabled);
}

// Only the first prize decides the picture. Rackets and shoes take it from the shop catalogue;
// another prize type, or an index beyond the list, falls back to the prize's own sprite name. A
// group without prizes gives an empty name.
std::string CareerPrizeCard::PrizeSprite(const CareerGroup& group) {
    if (group.prizes.empty()) return {};
    const CareerPrize& first = group.prizes.front();
    ShopItems& catalogue = ShopItems::instance();
    // The cast makes a negative index a huge number, so the single upper-bound test below rejects
    // it too.
    const auto at = static_cast<std::size_t>(first.shopItemIndex);
    if (first.prizeType == PrizeType::ShopItemRacket && at < catalogue.rackets.size())
        return catalogue.rackets[at].spriteName;
    if (first.prizeType == PrizeType::ShopItemShoe && at < catalogue.shoes.size())
        return catalogue.shoes[at].spriteName;
    return first.spriteName;
}

void CareerPrizeCard::Refresh() {
    if (!group) return;
    UITools::ChangeText(header, group->isPassed() ? engine::tr("已解锁！")
                                                  : engine::tr("通过{1}解锁").arg(group->shownName()));
    UITools::ChangeSprite(prize, PrizeSprite(*group));
}

CareerMenu* CareerMenu::instance() {
    CareerMenu* m = CurrentCareerMenu();
    // A menu already marked destroyed counts as none, even if the holder still points to it.
    return m && !m->destroyed() ? m : nullptr;
}

void CareerMenu::Awake() {
    CurrentCareerMenu() = this;
}

void CareerMenu::OnDestroy() {
    // The comparison matters when a new menu has woken before the old one is destroyed: the old
    // one must not clear the new one's entry.
    if (CurrentCareerMenu() == this) CurrentCareerMenu() = nullptr;
}

CareerMenu* CareerMenu::Build(engine::Component* canvas) {
    menu_widgets::Layer layer = menu_widgets::MakeLayer(canvas, "CareerMenu", engine::tr("职业生涯"), true);
    auto* menu = layer.root->gameObject().AddComponent<CareerMenu>();
    menu->ballsLabel = layer.balls;

    Panel* view = UITools::MakePanel(layer.root, "Scroll", {1240.0f, 600.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    // The view itself is invisible: it cuts the cards off at its edges and takes presses over its
    // whole area, including the gaps between cards.
    view->drawBackground = false;
    view->clip = true;
    view->raycastTarget = true;
    view->SetPosition({0.0f, -45.0f});
    menu->scrollView = view->gameObject().AddComponent<engine::ui2d::ScrollView>();
    menu->scrollView->vertical = false;
    Panel* table = CreateWidget<Panel>(view, "Table");
    // Anchor and pivot are both at the top left, so the table grows to the right and downwards as
    // the grid resizes it.
    table->anchorMin = table->anchorMax = {0.0f, 1.0f};
    table->pivot = {0.0f, 1.0f};
    table->SetPosition({10.0f, -15.0f});
    auto* grid = table->gameObject().AddComponent<engine::ui2d::Grid>();
    grid->spacing = {16.0f, 0.0f};
    grid->resizeToFit = true;
    grid->repositionNow = true;
    menu->table = table;
    menu->scrollView->content = table;

    CareerGameMode* ladder = CareerGameMode::instance();
    // Without a ladder the caller still gets a valid menu, with no cards and firstGroup left null;
    // the other methods have to cope with that.
    if (!ladder) {
        engine::Log::Error("No career ladder: the career map is empty");
        return menu;
    }
    // Cards are named by letter in ladder order: "a", then "Prize_a" if that group has prizes,
    // then "b".
    char letter = 'a';
    for (const CareerGroup& group : ladder->groups) {
        const std::string cardName(1, letter);
        ++letter;
        Panel* card = UITools::MakePanel(table, cardName, kCardSize, menu_widgets::kCardColour);
        auto* element = card->gameObject().AddComponent<CareerTableElement>();
        element->group = &group;
        element->background = card;
        element->header = MakeLabel(card, "Header", group.shownName(), 21.0f,
                                    {0.0f, kCardSize.y / 2.0f - kCardHeaderHeight / 2.0f}, {270.0f, 50.0f});
        element->header->shrinkToFit = true;
        // Centre of the top button, measured from the card's middle: 285 - 60 - 10 - 46 = 169.
        // Each further button sits 92 + 10 = 102 lower, so the fifth is at -239 and its lower edge
        // at -285 meets the foot of the card. A sixth would need a taller card or smaller steps.
        float y = kCardSize.y / 2.0f - kCardHeaderHeight - element->padding - kPlayButtonSize.y / 2.0f;
        for (const CareerPlayer& opponent : group.playerDefs) {
            CareerPlayButton* b = MakePlayButton(card, menu, opponent);
            b->gameObject().GetComponent<Panel>()->SetPosition({0.0f, y});
            element->buttons.push_back(b);
            y -= kPlayButtonSize.y + element->padding;
        }
        menu->cards.push_back(element);
        if (!group.prizes.empty()) {
            Panel* prizePanel =
                UITools::MakePanel(table, "Prize_" + cardName, kPrizeCardSize, {0.18f, 0.16f, 0.1f, 1.0f});
            auto* prize = prizePanel->gameObject().AddComponent<CareerPrizeCard>();
            prize->group = &group;
            prize->header = MakeLabel(prizePanel, "Header", "", 24.0f, {0.0f, 170.0f}, {150.0f, 110.0f});
            prize->header->wrap = true;
            prize->prize = engine::ui2d::MakePicture(prizePanel, "Picture", "", engine::ui2d::Anchor::Center,
                                                     {0.0f, 10.0f}, {110.0f, 110.0f});
            MakeLabel(prizePanel, "Name", group.GetPrizeName(), 22.0f, {0.0f, -90.0f}, {150.0f, 40.0f})
                ->shrinkToFit = true;
            menu->prizes.push_back(prize);
        }
    }
    if (!menu->cards.empty()) menu->firstGroup = menu->cards.front();
    // Fills in the prices, prize headers and pictures that were created empty above, and sets the
    // locks.
    menu->Refresh();
    return menu;
}

void CareerMenu::Refresh() {
    CareerGameMode* ladder = CareerGameMode::instance();
    // The card index doubles as the group index, because Build adds exactly one card per group in
    // ladder order and keeps prize cards in a list of their own. With enableAll the ladder isn't
    // asked; without a ladder the groups stay locked.
    for (std::size_t i = 0; i < cards.size(); ++i)
        cards[i]->Refresh(enableAll || (ladder && ladder->isGroupOpen(static_cast<int>(i))));
    for (CareerPrizeCard* p : prizes) p->Refresh();
    menu_widgets::ShowBalls(ballsLabel);
}

// Searches the cards in order and returns the first match, or null when no button has that
// opponent.
CareerPlayButton* CareerMenu::ButtonFor(const std::string& opponentId) const {
    for (CareerTableElement* card : cards)
        for (CareerPlayButton* b : card->buttons)
            if (b->careerPlayer && b->careerPlayer->id() == opponentId) return b;
    return nullptr;
}

void CareerMenu::OnEnter() {
    UILayer::OnEnter();
    // Repainted on each entry, since stars, open groups and balls may have changed since the last
    // one.
    Refresh();
    if (showWelcome) {
        // Cleared before the dialog opens, so one request gives one welcome and a later entry
        // doesn't repeat it.
        showWelcome = false;
        ShowWelcomeDialog();
    }
    MenuServices::RequestInterstitial();
}

void CareerMenu::Update() {
    UILayer::Update();
    menu_widgets::ShowBalls(ballsLabel);
    // Aligns once, on the first update with a first card; doing it each frame would pull the table
    // back while the player scrolls.
    if (!aligned_ && scrollView && firstGroup) {
        aligned_ = true;
        scrollView->AlignToLeft(firstGroup->background, 10.0f);
    }
}

void CareerMenu::ShowWelcomeDialog() {
    CareerGameMode* ladder = CareerGameMode::instance();
    // The training partner is the first opponent of group 0; an empty ladder or group ends in the
    // log instead of a dialog.
    const CareerGroup* first = ladder ? ladder->group(0) : nullptr;
    if (!first || first->playerDefs.empty()) {
        engine::Log::Error("No first career opponent to welcome the player to");
        return;
    }
    UIDialog* dialog = menu_widgets::Dialog("career welcome");
    if (!dialog) return;
    const CareerPlayer* partner = &first->playerDefs.front();
    const engine::Text name = CareerBackend::instance().ShownName();
    dialog->ShowOk(engine::tr("欢迎，{1}").arg(name),
                   engine::tr("嗨，{1}！现在是训练时间！你的训练伙伴是{2}。祝你好运！")
                       .arg(name)
                       .arg(OpponentName(*partner)),
                   engine::tr("开始！"), [this, partner](bool) {
                       // The dialog must go first: Play returns at once while this layer isn't the
                       // entered one.
                       menu_widgets::CloseDialog();
                       Play(*partner);
                   });
}

void CareerMenu::Play(const CareerPlayer& opponent) {
    // A dialog on top owns the screen, and one load per visit is enough.
    if (!isEntered || MenuServices::matchLoading()) return;
    PlayerSettings& profile = PlayerSettings::instance();
    // Only a check; the balls are taken in the callback below. When they fall short, nothing has
    // been changed yet.
    if (!profile.CanBuyItemWithPrice(opponent.balls)) {
        menu_widgets::ShowTooFewBalls(
            engine::tr("没有足够的球"),
            engine::trn("与{1}对战，需要 {2} 个球！您可以在商店或联赛中获得更多的球。", opponent.balls)
                .arg(OpponentName(opponent))
                .arg(opponent.balls));
        return;
    }
    ScreenNavigation* navigation = ScreenNavigation::instance();
    if (!navigation) {
        engine::Log::Error("No scene loader in this scene; cannot start the career match");
        return;
    }
    // Set after the last early return. Set any sooner, a refused start would leave the flag on and
    // Play would ignore further presses.
    MenuServices::SetMatchLoading(true);
    // The callback may run after Play has returned, so it captures a pointer to the ladder's
    // opponent and not the local reference.
    const CareerPlayer* p = &opponent;
    if (MenuServices::instance().showChest && !MenuServices::ShieldAddress()) gameObject().SetActive(false);
    MenuServices::BeforeMatch([p] {
        // Paid only once the match really starts, so closing the chest game costs nothing twice.
        PlayerSettings::instance().BuyItem(p->balls);
        // After the match the menus open on the map again, with the new stars on it.
        MainMenuLayer::InitialTab() = "career";
        // Looked up again because the loader found above may be gone by the time the callback
        // runs.
        if (ScreenNavigation* nav = ScreenNavigation::instance()) nav->LoadCareerMatch(*p);
    });
}
