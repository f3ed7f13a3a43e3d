#include "ui/ShopLayer.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "ui/NavigationManager.h"
#include "ui/UITools.h"

namespace {
ShopLayer*& CurrentShop() {
    static ShopLayer* shop = nullptr;
    return shop;
}
ShopNavigation*& CurrentShopNavigation() {
    static ShopNavigation* holder = nullptr;
    return holder;
}
}  // namespace

void UIShopItem::SetShopItem(const ShopItem& shopItem) { item = &shopItem; }

ShopItemTab* ShopItemTab::Create(engine::Component* parent, ItemType type) {
    auto* group = engine::ui2d::MakeGroup(parent, std::string(ItemTypeName(type)));
    auto* tab = group->gameObject().AddComponent<ShopItemTab>();
    tab->itemType = type;
    return tab;
}
void ShopItemTab::SetActiveItem(const ShopItem* item) { activeItem = item; }
void ShopItemTab::OnClickOnItem(UIShopItem*) {}
void ShopItemTab::OnButton() {}
void ShopItemTab::Refresh() {}
UIShopItem* ShopItemTab::RowFor(const ShopItem*) const { return nullptr; }
const std::string& ShopItemTab::buttonText() const { return kGet; }
void ShopItemTab::Awake() {}
void ShopItemTab::Update() {}
void ShopItemTab::OnEnable() {}
void ShopItemTab::Buy(const ShopItem&) {}

void InAppButton::Init(const InAppObject&) {}
void InAppButton::OnClick() {}

PurchaseBallsTab* PurchaseBallsTab::Create(engine::Component* parent) {
    return engine::ui2d::MakeGroup(parent, "Balls")->gameObject().AddComponent<PurchaseBallsTab>();
}
void PurchaseBallsTab::Refresh() {}
void PurchaseBallsTab::Awake() {}
void PurchaseBallsTab::OnEnable() {}
void PurchaseBallsTab::Update() {}

ShopLayer* ShopLayer::instance() {
    ShopLayer* shop = CurrentShop();
    return shop && !shop->destroyed() ? shop : nullptr;
}

ShopLayer* ShopLayer::Create(engine::Component* parent) {
    engine::ui2d::Panel* panel = UITools::MakePanel(parent, "ShopLayer", glm::vec2(0.0f), {0.05f, 0.07f, 0.12f, 1});
    panel->SetAnchor(engine::ui2d::Anchor::Stretch);
    panel->size = glm::vec2(0.0f);
    panel->gameObject().SetActive(false);
    auto* shop = panel->gameObject().AddComponent<ShopLayer>();
    auto* holder = engine::GameObject::Create("ShopNavigation")->AddComponent<ShopNavigation>();
    holder->shop = shop;
    return shop;
}

void ShopLayer::ShowShopTab() {}
ShopItemTab* ShopLayer::TabFor(ItemType) const { return nullptr; }
void ShopLayer::Awake() { CurrentShop() = this; }
void ShopLayer::Start() { started_ = true; }
void ShopLayer::Update() { UILayer::Update(); }
void ShopLayer::OnEnter() { UILayer::OnEnter(); }
void ShopLayer::OnDestroy() {
    if (CurrentShop() == this) CurrentShop() = nullptr;
}

ShopNavigation* ShopNavigation::instance() {
    ShopNavigation* holder = CurrentShopNavigation();
    return holder && !holder->destroyed() ? holder : nullptr;
}
bool ShopNavigation::OpenShopTab() { return false; }
void ShopNavigation::Awake() { CurrentShopNavigation() = this; }
void ShopNavigation::OnDestroy() {
    if (CurrentShopNavigation() == this) CurrentShopNavigation() = nullptr;
}
