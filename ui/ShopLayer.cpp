/*
 * Builds the shop screen and carries out what the player does there. ShopLayer::Create makes a tab
 * for each kind of item and one for balls, and a UITabController switches between them. An item
 * tab fills its strip from the catalogue; pressing or swiping selects an item, and the action
 * button then uses it or asks before buying it. Prices, ownership and the item in use are read
 * afresh from the inventory and the profile, so Refresh must follow a change to either.
 * ShopNavigation lets other screens open the shop on its balls tab.
 */
#include "ui/ShopLayer.h"

#include <utility>

#include "core/RVFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/ScrollView.h"
#include "engine/ui2d/Sprite.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/InAppPurchase.h"
#include "shop/PlayerInventory.h"
#include "shop/RewardedVideo.h"
#include "shop/ShopItemsUse.h"
#include "shop/catalogue/ShopItems.h"
#include "ui/MenuServices.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenFrame.h"
#include "ui/UITabController.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

namespace {

using engine::ui2d::Anchor;
using engine::ui2d::Label;
using engine::ui2d::Panel;
using engine::ui2d::Sprite;

constexpr glm::vec2 kRowSize{230.0f, 250.0f};
// Measured from centre to centre: rows 230 wide leave 30 between them.
constexpr float kRowSpacing = 260.0f;
constexpr glm::vec2 kStripSize{1200.0f, 270.0f};
constexpr glm::vec2 kTabPanelSize{1280.0f, 540.0f};
constexpr glm::vec2 kTabPanelPosition{0.0f, -80.0f};

ShopLayer*& CurrentShop() {
    static ShopLayer* shop = nullptr;
    return shop;
}
ShopNavigation*& CurrentShopNavigation() {
    static ShopNavigation* holder = nullptr;
    return holder;
}

// The pointers lead into the catalogue's own lists, so they hold only while those lists are not
// rebuilt or resized. An empty list gives an empty result.
std::vector<const ShopItem*> ItemsOfKind(ItemType type) {
    ShopItems& catalogue = ShopItems::instance();
    std::vector<const ShopItem*> items;
    // Generic, so it accepts lists of different item types as long as their addresses convert to
    // ShopItem pointers.
    auto add = [&items](const auto& list) {
        for (const auto& item : list) items.push_back(&item);
    };
    switch (type) {
        case ItemType::Shoe:
            add(catalogue.shoes);
            break;
        case ItemType::Racket:
            add(catalogue.rackets);
            break;
        case ItemType::Court:
            add(catalogue.courts);
            break;
        case ItemType::Clothes:
            add(catalogue.looks);
            break;
    }
    return items;
}

ShopItemTab::Bar MakeBar(Panel* tab, const std::string& name, float y) {
    ShopItemTab::Bar bar;
    Panel* root = engine::ui2d::CreateWidget<Panel>(tab, name);
    root->size = {640.0f, 40.0f};
    root->SetPosition({0.0f, y});
    bar.root = root;
    bar.label = engine::ui2d::MakeText(root, "Label", 28.0f, Anchor::Left, {0.0f, 0.0f}, {120.0f, 40.0f});
    Sprite* back = engine::ui2d::MakePicture(root, "Back", "", Anchor::Right, {0.0f, 0.0f}, {500.0f, 24.0f});
    back->color = {0.2f, 0.22f, 0.3f, 1.0f};
    // Same place and size as the back, so the filled part reads as a share of the whole bar.
    bar.fill = engine::ui2d::MakePicture(root, "Fill", "", Anchor::Right, {0.0f, 0.0f}, {500.0f, 24.0f});
    bar.fill->color = {0.35f, 0.85f, 0.45f, 1.0f};
    return bar;
}

UIShopItem* MakeRow(engine::ui2d::Widget* content, int position) {
    Panel* panel = UITools::MakePanel(content, std::to_string(position), kRowSize, screen_frame::kCardColour);
    // Rows run to the right from the content's origin: 0, 260, 520 and so on.
    panel->SetPosition({kRowSpacing * static_cast<float>(position), 0.0f});
    auto* row = panel->gameObject().AddComponent<UIShopItem>();
    row->picture =
        engine::ui2d::MakePicture(panel, "Picture", "", Anchor::Top, {0.0f, -14.0f}, {150.0f, 130.0f});
    row->nameLabel =
        engine::ui2d::MakeText(panel, "Name", 28.0f, Anchor::Center, {0.0f, -50.0f}, {214.0f, 40.0f});
    row->nameLabel->shrinkToFit = true;
    // Icon and amount share one panel, so hiding the price takes a single call.
    Panel* price = engine::ui2d::CreateWidget<Panel>(panel, "Price");
    price->size = {200.0f, 40.0f};
    price->SetPosition({0.0f, -97.0f});
    engine::ui2d::MakePicture(price, "Ball", "ball-icon", Anchor::Left, {8.0f, 0.0f}, {30.0f, 30.0f});
    row->priceLabel =
        engine::ui2d::MakeText(price, "Amount", 28.0f, Anchor::Right, {-8.0f, 0.0f}, {150.0f, 40.0f});
    row->priceRow = price;
    return row;
}

}  // namespace

void UIShopItem::SetShopItem(const ShopItem& shopItem) {
    // Only the address is kept: the item must outlive the row, and RowFor finds rows by this
    // address.
    item = &shopItem;
    UITools::ChangeText(nameLabel, shopItem.shownName());
    UITools::ChangeSprite(picture, shopItem.spriteName);
    // An owned item or one with price 0 shows no price. The label then keeps its old text, unseen.
    const bool showPrice = !PlayerInventory::instance().isOwned(shopItem) && shopItem.price != 0;
    UITools::SetActive(priceRow, showPrice);
    if (showPrice) UITools::ChangeText(priceLabel, std::to_string(shopItem.price));
}

// Builds the widgets but no rows. The item type and the strip's content must be set before Awake
// runs, because Awake makes the rows from them.
ShopItemTab* ShopItemTab::Create(engine::Component* parent, ItemType type) {
    Panel* panel = engine::ui2d::CreateWidget<Panel>(parent, std::string(ItemTypeName(type)) + "Tab");
    panel->size = kTabPanelSize;
    panel->SetPosition(kTabPanelPosition);
    auto* tab = panel->gameObject().AddComponent<ShopItemTab>();
    tab->itemType = type;

    Panel* view = UITools::MakePanel(panel, "Strip", kStripSize, {0.08f, 0.1f, 0.16f, 1.0f});
    view->SetPosition({0.0f, 110.0f});
    view->clip = true;
    tab->strip = view->gameObject().AddComponent<engine::ui2d::ScrollView>();
    tab->strip->vertical = false;
    // Lets a drag end on a row rather than between two, which is what Update then selects.
    tab->strip->centerOnDragEnd = true;
    auto* content = engine::ui2d::CreateWidget<Panel>(view, "Content");
    content->size = glm::vec2(0.0f);
    tab->strip->content = content;
    tab->content = content;

    tab->bar1 = MakeBar(panel, "Bar1", -60.0f);
    tab->bar2 = MakeBar(panel, "Bar2", -110.0f);

    Sprite* button = engine::ui2d::MakePicture(panel, "Action", "btn-green", Anchor::Center, {0.0f, -195.0f},
                                               {300.0f, 90.0f});
    button->type = Sprite::Type::Sliced;
    tab->buttonSprite = button;
    tab->buttonLabel =
        engine::ui2d::MakeText(button, "Label", 36.0f, Anchor::Center, {0.0f, 0.0f}, {280.0f, 80.0f});
    tab->actionButton = button->gameObject().AddComponent<engine::ui2d::Button>();
    tab->actionButton->onClick.Add(tab, [tab] { tab->OnButton(); });
    return tab;
}

void ShopItemTab::Awake() {
    const std::vector<const ShopItem*> items = ItemsOfKind(itemType);
    const ShopItem* inUse = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        UIShopItem* row = MakeRow(content, static_cast<int>(i));
        auto* button = row->gameObject().AddComponent<engine::ui2d::Button>();
        button->normalColor = screen_frame::kCardColour;
        // The handler captures the row, not the item, so a press acts on whatever the row shows at
        // that time.
        button->onClick.Add(this, [this, row] { OnClickOnItem(row); });
        row->SetShopItem(*items[i]);
        rows.push_back(row);
        // The first item in use wins and is selected below; without one the first of the list is,
        // and an empty list selects nothing.
        if (!inUse && shop_items::isUsedItem(*items[i])) inUse = items[i];
    }
    SetActiveItem(inUse ? inUse : (items.empty() ? nullptr : items.front()));
}

void ShopItemTab::OnEnable() {
    // Wallet and ownership may have changed while the tab was hidden (a career prize, a pack).
    if (!rows.empty()) Refresh();
}

// Null when the item is not in this tab, which includes a null item as long as the rows are
// filled.
UIShopItem* ShopItemTab::RowFor(const ShopItem* item) const {
    for (UIShopItem* row : rows)
        if (row->item == item) return row;
    return nullptr;
}

const std::string& ShopItemTab::buttonText() const {
    // The function returns a reference, so the text for a missing label must outlive the call.
    static const std::string none;
    return buttonLabel ? buttonLabel->text() : none;
}

// Only shows a selection: it repaints the rows, the action button and the two bars, and neither
// buys nor uses anything. Calling it with the item already selected is how Refresh brings the
// button up to date.
void ShopItemTab::SetActiveItem(const ShopItem* item) {
    activeItem = item;
    for (UIShopItem* row : rows) {
        auto* panel = row->GetComponent<Panel>();
        const glm::vec4 colour =
            row->item == item ? screen_frame::kActiveCardColour : screen_frame::kCardColour;
        if (panel) panel->color = colour;
        if (auto* button = row->GetComponent<engine::ui2d::Button>()) {
            // The button has colours of its own beside the panel's, so the highlight has to be
            // given to both.
            UITools::TintButton(button, colour);
            button->UpdateColor();
        }
    }
    // Without an item the highlights are gone, but the button and the bars keep what they showed
    // last.
    if (!item) return;
    // Tested before ownership, since an item in use can be owned as well and would otherwise offer
    // to be used again.
    if (shop_items::isUsedItem(*item)) {
        UITools::ChangeText(buttonLabel, kInUse);
        UITools::ChangeSprite(buttonSprite, "btn-red");
    } else if (PlayerInventory::instance().isOwned(*item)) {
        UITools::ChangeText(buttonLabel, kUse);
        UITools::ChangeSprite(buttonSprite, "btn-yellow");
    } else {
        UITools::ChangeText(buttonLabel, kGet);
        UITools::ChangeSprite(buttonSprite, "btn-green");
    }
    ItemStatBars bars;
    item->PrepareVisualisation(bars);
    // Pairs each bar's widgets with its values, so both go through the same steps. The values
    // start out fresh on each call, so nothing of the previously selected item remains.
    for (auto [widgets, values] : {std::pair{&bar1, &bars.bar1}, std::pair{&bar2, &bars.bar2}}) {
        if (!widgets->root) continue;
        widgets->root->gameObject().SetActive(values->visible);
        UITools::ChangeText(widgets->label, values->label);
        if (widgets->fill) widgets->fill->fillAmount = values->fill;
    }
}

void ShopItemTab::Update() {
    if (!strip || rows.empty()) return;
    engine::GameObject* centred = strip->centeredObject();
    // Runs on the first update with rows, and again whenever the strip has nothing centred. Until
    // then the strip's position says nothing about the player's choice.
    if (!centredOnce_ || !centred) {
        const ShopItem* inUse = nullptr;
        for (UIShopItem* row : rows)
            if (shop_items::isUsedItem(*row->item)) inUse = row->item;
        // Prefers the item in use, then the selected one, then the first row, so there is always a
        // row to centre on.
        UIShopItem* target = RowFor(inUse ? inUse : activeItem);
        if (!target) target = rows.front();
        strip->CenterOn(target->GetComponent<Panel>());
        centredOnce_ = true;
        engine::Log::Info("Center On " + (activeItem ? activeItem->name : std::string()));
        return;
    }
    // Swiping the strip selects what it comes to rest on.
    auto* row = centred->GetComponent<UIShopItem>();
    // Compares first, so a strip at rest does not repaint the tab every frame.
    if (row && row->item != activeItem) SetActiveItem(row->item);
}

// The first press on a row selects it; a press on the row already selected counts as the action
// button.
void ShopItemTab::OnClickOnItem(UIShopItem* row) {
    if (!row || !row->item) return;
    if (row->item == activeItem) {
        OnButton();
        return;
    }
    // The strip has to move too: Update selects the centred row and would otherwise go back to the
    // old one.
    if (strip) strip->CenterOn(row->GetComponent<Panel>());
    SetActiveItem(row->item);
}

// Rows come first, since a purchase takes the price off its row; then the same item is selected
// again to renew the button and the highlight.
void ShopItemTab::Refresh() {
    for (UIShopItem* row : rows)
        if (row->item) row->SetShopItem(*row->item);
    SetActiveItem(activeItem);
}

void ShopItemTab::OnButton() {
    if (!activeItem) return;
    // Bound to the catalogue's item, not to activeItem, so selecting another item while the
    // question is open does not change what is bought.
    const ShopItem& item = *activeItem;
    PlayerSettings& profile = PlayerSettings::instance();
    // Goes from the cheapest case to the dearest: in use changes nothing, owned is put to use
    // without payment, and only the rest leads to a question.
    if (shop_items::isUsedItem(item)) {
        Refresh();
        return;
    }
    if (PlayerInventory::instance().isOwned(item)) {
        profile.UseItem(item);
        Refresh();
        return;
    }
    UIDialog* dialog = UIDialog::instance();
    if (!dialog) {
        engine::Log::Warning("[shop] No dialog in this scene; " + item.name + " cannot be bought");
        return;
    }
    // Asked before the purchase question, so a player short of balls is offered the balls tab
    // instead of a price that cannot be paid.
    if (!profile.CanBuyItemWithPrice(item.price)) {
        dialog->ShowYesNo(
            engine::tr("没有足够的球！"),
            engine::tr("没有足够的球去买{1}！通过玩职业模式或买球赢取此物品？").arg(item.shownName()),
            engine::tr("买球"), engine::tr("关闭"), [dialog](bool buyBalls) {
                // Closes this question before the tab behind it changes.
                dialog->CloseIfOnTop();
                if (buyBalls)
                    if (ShopLayer* shop = ShopLayer::instance()) shop->ShowShopTab();
            });
        return;
    }
    // The answer comes later, through a callback that holds this tab and the item by address; both
    // must still exist then. Nothing is paid until Buy.
    dialog->ShowYesNo(engine::tr("确认获取"),
                      engine::trn("获取{1}需要 {2} 个球？", item.price).arg(item.shownName()).arg(item.price),
                      kGet, engine::tr("稍后"), [this, dialog, &item](bool get) {
                          dialog->CloseIfOnTop();
                          if (get) Buy(item);
                      });
}

void ShopItemTab::Buy(const ShopItem& item) {
    PlayerSettings& profile = PlayerSettings::instance();
    // A confirmation that arrives twice (or after the item was won elsewhere) must not pay twice.
    if (!PlayerInventory::instance().isOwned(item)) {
        // The balance may have changed since the question was asked. If it no longer covers the
        // price, nothing is paid or used and only the display is renewed.
        if (!profile.CanBuyItemWithPrice(item.price)) {
            Refresh();
            return;
        }
        profile.BuyItem(item);
        // Paid for is owned, even where the profile's ownership seam was never connected.
        if (!PlayerInventory::instance().isOwned(item)) {
            engine::Log::Warning("[shop] " + item.name +
                                 " was paid for without being recorded; recording it");
            // Records ownership without going through the profile's purchase a second time.
            PlayerInventory::instance().buyItem(item);
        }
    }
    // Also reached when the item was owned already, so a repeated confirmation merely puts it to
    // use.
    profile.UseItem(item);
    Refresh();
}

// Call it once the labels exist. The cost label invites the player to get the pack and names no
// price, and the stored id is what OnClick later orders.
void InAppButton::Init(const InAppObject& pack) {
    packId = pack.id;
    UITools::ChangeText(countLabel, "+" + RVFormat::FormatPrice(pack.getsBalls));
    UITools::ChangeText(costLabel, ShopItemTab::kGet);
}

void InAppButton::OnClick() {
    // The pack is only ever paid for by a watched video; without the service the button is off.
    if (!RewardedVideo::instance()) {
        engine::Log::Warning("[shop] No rewarded video service; the pack " + packId + " is not offered");
        return;
    }
    // Only starts the purchase; the wallet text follows through Refresh once the balls have
    // arrived.
    InAppPurchase::instance().buyProduct(packId);
}

PurchaseBallsTab* PurchaseBallsTab::Create(engine::Component* parent) {
    Panel* panel = engine::ui2d::CreateWidget<Panel>(parent, "BallsTab");
    panel->size = kTabPanelSize;
    panel->SetPosition(kTabPanelPosition);
    auto* tab = panel->gameObject().AddComponent<PurchaseBallsTab>();
    tab->walletLabel =
        engine::ui2d::MakeText(panel, "Wallet", 32.0f, Anchor::Center, {0.0f, 200.0f}, {600.0f, 50.0f});
    tab->reasonLabel =
        engine::ui2d::MakeText(panel, "Reason", 30.0f, Anchor::Center, {0.0f, -170.0f}, {900.0f, 50.0f});
    return tab;
}

// Offers the first pack of the list alone. Without packs there is no button, but Refresh still
// keeps the texts current.
void PurchaseBallsTab::Awake() {
    const std::vector<InAppObject>& packs = InAppPurchase::instance().products;
    if (packs.empty()) {
        engine::Log::Warning("[shop] No balls packs to offer");
        return;
    }
    auto* parent = GetComponent<Panel>();
    Sprite* sprite =
        engine::ui2d::MakePicture(parent, "1", "btn-yellow", Anchor::Center, {0.0f, 20.0f}, {380.0f, 220.0f});
    sprite->type = Sprite::Type::Sliced;
    auto* pack = sprite->gameObject().AddComponent<InAppButton>();
    engine::ui2d::MakePicture(sprite, "Ball", "ball-icon", Anchor::Center, {-110.0f, 40.0f}, {64.0f, 64.0f});
    pack->countLabel =
        engine::ui2d::MakeText(sprite, "Count", 56.0f, Anchor::Center, {40.0f, 40.0f}, {230.0f, 80.0f});
    pack->costLabel =
        engine::ui2d::MakeText(sprite, "Cost", 36.0f, Anchor::Center, {0.0f, -55.0f}, {300.0f, 60.0f});
    pack->button = sprite->gameObject().AddComponent<engine::ui2d::Button>();
    pack->button->onClick.Add(pack, [pack] { pack->OnClick(); });
    // Comes after the labels and the button are in place, since it writes into them.
    pack->Init(packs.front());
    buttons.push_back(pack);
    Refresh();
}

void PurchaseBallsTab::OnEnable() {
    Refresh();
}

// Runs every frame, so the button follows a video service that appears or goes away, and the
// wallet follows a reward.
void PurchaseBallsTab::Update() {
    Refresh();
}

void PurchaseBallsTab::Refresh() {
    const bool canShow = RewardedVideo::instance() != nullptr;
    for (InAppButton* pack : buttons)
        if (pack->button && pack->button->isEnabled() != canShow) pack->button->SetEnabled(canShow);
    UITools::ChangeText(reasonLabel, canShow ? engine::tr("看完视频即可获得球") : kNoVideo);
    UITools::ChangeText(walletLabel, menu_widgets::BallsText());
}

// Null before a shop has registered and once it is marked destroyed, so callers must check the
// result.
ShopLayer* ShopLayer::instance() {
    ShopLayer* shop = CurrentShop();
    return shop && !shop->destroyed() ? shop : nullptr;
}

ShopLayer* ShopLayer::Create(engine::Component* parent) {
    Panel* screen = screen_frame::MakeScreenPanel(parent, "ShopLayer");
    auto* shop = screen->gameObject().AddComponent<ShopLayer>();
    screen_frame::MakeTitle(screen, engine::tr("商店"));
    screen_frame::MakeBackButton(screen);
    shop->walletLabel =
        engine::ui2d::MakeText(screen, "Wallet", 36.0f, Anchor::TopRight, {-20.0f, -20.0f}, {260.0f, 64.0f});

    shop->tabController = screen->gameObject().AddComponent<UITabController>();
    struct Kind {
        ItemType type;
        engine::Text text;
    };
    const Kind kinds[] = {{ItemType::Racket, engine::tr("球拍")},
                          {ItemType::Shoe, engine::tr("鞋子")},
                          {ItemType::Court, engine::tr("球台")},
                          {ItemType::Clothes, engine::tr("服装")}};
    // Five buttons 200 wide stand 220 apart at -440, -220, 0, 220 and 440, which centres the row.
    // The loop places four and leaves x at 440 for the balls tab.
    float x = -440.0f;
    for (const Kind& kind : kinds) {
        UITabButton* button = screen_frame::MakeTabButton(
            screen, std::string(ItemTypeName(kind.type)) + "Button", kind.text, {200.0f, 60.0f}, {x, 235.0f});
        ShopItemTab* tab = ShopItemTab::Create(screen, kind.type);
        shop->itemTabButtons.push_back(button);
        shop->itemTabs.push_back(tab);
        // Ties the button to the object it shows, so the controller needs to know nothing about
        // the kinds of tab.
        shop->tabController->tabs.push_back({button, &tab->gameObject()});
        x += 220.0f;
    }
    shop->shopTab = screen_frame::MakeTabButton(screen, "BallsButton", engine::tr("获取球"), {200.0f, 60.0f},
                                                {x, 235.0f});
    shop->ballsTab = PurchaseBallsTab::Create(screen);
    shop->tabController->tabs.push_back({shop->shopTab, &shop->ballsTab->gameObject()});
    // Hidden to begin with, so no two tabs overlap before the controller has picked one.
    for (const UITabController::TabItem& tab : shop->tabController->tabs) tab.layer->SetActive(false);

    // Has an object of its own instead of one under the hidden screen, and is given the shop
    // directly, so OpenShopTab does not depend on ShopLayer::instance.
    auto* holder = engine::GameObject::Create("ShopNavigation")->AddComponent<ShopNavigation>();
    holder->shop = shop;
    return shop;
}

void ShopLayer::Awake() {
    CurrentShop() = this;
}

void ShopLayer::Start() {
    started_ = true;
}

void ShopLayer::OnDestroy() {
    // Leaves the entry alone if a newer shop has taken it over.
    if (CurrentShop() == this) CurrentShop() = nullptr;
}

void ShopLayer::ShowShopTab() {
    // Works before the screen was ever shown: the controller remembers the tab for its first start.
    if (tabController) tabController->SelectTab(shopTab);
}

// Null for a type that has no tab.
ShopItemTab* ShopLayer::TabFor(ItemType type) const {
    for (ShopItemTab* tab : itemTabs)
        if (tab->itemType == type) return tab;
    return nullptr;
}

void ShopLayer::OnEnter() {
    UILayer::OnEnter();
}

// Shown, not re-entered: closing one of the shop's dialogs must not bring another advert.
void ShopLayer::OnEnable() {
    engine::Log::Info("Hiding banner");
    MenuServices::RequestInterstitial();
}

void ShopLayer::Update() {
    UILayer::Update();
    // Read every frame, so the total is right whichever tab or dialog changed it.
    UITools::ChangeText(walletLabel, menu_widgets::BallsText());
}

ShopNavigation* ShopNavigation::instance() {
    ShopNavigation* holder = CurrentShopNavigation();
    return holder && !holder->destroyed() ? holder : nullptr;
}

// Selects the tab before pushing the screen, so the shop appears with the balls tab already
// chosen. If the holder, its shop or the navigation is absent, it changes nothing and returns
// false.
bool ShopNavigation::OpenShopTab() {
    ShopNavigation* holder = instance();
    NavigationManager* manager = NavigationManager::instance();
    if (!holder || !holder->shop || !manager) {
        engine::Log::Warning("[shop] No shop in this scene to open");
        return false;
    }
    holder->shop->ShowShopTab();
    manager->Push(&holder->shop->gameObject(), true);
    return true;
}

void ShopNavigation::Awake() {
    CurrentShopNavigation() = this;
}

void ShopNavigation::OnDestroy() {
    // The same guard as for the shop: a later holder keeps its place.
    if (CurrentShopNavigation() == this) CurrentShopNavigation() = nullptr;
}
