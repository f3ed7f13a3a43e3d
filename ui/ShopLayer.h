#pragma once
// The shop: one tab per kind of equipment (a horizontally centred strip of items with the active
// item's two stat bars and one action button: buy, use or in use) and a tab of balls packs earned
// by rewarded videos. What is chosen here is stored in the profile, so the next match wears it.
//
// The main menu makes it once with ShopLayer::Create(canvas) and pushes its object; screens that
// send the player for more balls call ShopNavigation::OpenShopTab().
#include <string>
#include <vector>

#include "shop/catalogue/ShopItem.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Button;
class Label;
class Panel;
class ScrollView;
class Sprite;
class Widget;
}  // namespace engine::ui2d
class UITabButton;
class UITabController;
class ShopItemTab;
class PurchaseBallsTab;
struct InAppObject;

// One row of an item strip: name, picture and the price (hidden when owned or free).
class UIShopItem : public engine::Component {
public:
    engine::ui2d::Label* nameLabel = nullptr;
    engine::ui2d::Sprite* picture = nullptr;
    engine::ui2d::Widget* priceRow = nullptr;
    engine::ui2d::Label* priceLabel = nullptr;
    const ShopItem* item = nullptr;

    void SetShopItem(const ShopItem& shopItem);
};

// The strip of one kind of item (itemType), its stat bars and its action button.
class ShopItemTab : public engine::Component {
public:
    static inline const engine::Text kInUse = engine::tr("正在使用");
    static inline const engine::Text kUse = engine::tr("使用");
    static inline const engine::Text kGet = engine::tr("获取");

    ItemType itemType = ItemType::Racket;
    engine::ui2d::ScrollView* strip = nullptr;
    engine::ui2d::Widget* content = nullptr;
    engine::ui2d::Button* actionButton = nullptr;
    engine::ui2d::Sprite* buttonSprite = nullptr;
    engine::ui2d::Label* buttonLabel = nullptr;
    struct Bar {
        engine::ui2d::Widget* root = nullptr;
        engine::ui2d::Label* label = nullptr;
        engine::ui2d::Sprite* fill = nullptr;
    };
    Bar bar1, bar2;
    std::vector<UIShopItem*> rows;
    const ShopItem* activeItem = nullptr;

    // Builds the tab's widgets under a panel (rows come in Awake, from the catalogue).
    static ShopItemTab* Create(engine::Component* parent, ItemType type);

    void SetActiveItem(const ShopItem* item);
    void OnClickOnItem(UIShopItem* row);
    void OnButton();
    // Re-reads ownership and use: the button and every row.
    void Refresh();
    UIShopItem* RowFor(const ShopItem* item) const;
    const std::string& buttonText() const;

    void Awake() override;
    void Update() override;
    void OnEnable() override;

private:
    void Buy(const ShopItem& item);
    bool centredOnce_ = false;
};

// One balls pack: "+" balls and the cost text "获取"; a press plays the rewarded video.
class InAppButton : public engine::Component {
public:
    engine::ui2d::Label* countLabel = nullptr;
    engine::ui2d::Label* costLabel = nullptr;
    engine::ui2d::Button* button = nullptr;
    std::string packId;

    void Init(const InAppObject& pack);
    void OnClick();
};

// The balls tab: the first pack of the pack list. Without a rewarded-video service its button is
// disabled and says why, so no pack is ever given without a video.
class PurchaseBallsTab : public engine::Component {
public:
    static inline const engine::Text kNoVideo = engine::tr("视频广告暂不可用，请稍后再来");
    std::vector<InAppButton*> buttons;
    engine::ui2d::Label* reasonLabel = nullptr;
    engine::ui2d::Label* walletLabel = nullptr;

    static PurchaseBallsTab* Create(engine::Component* parent);
    // Enables the packs when a video can be shown.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

class ShopLayer : public UILayer {
public:
    UITabController* tabController = nullptr;
    std::vector<UITabButton*> itemTabButtons;  // rackets, shoes, courts, looks
    std::vector<ShopItemTab*> itemTabs;
    // The balls tab, selected when the player asks for more balls.
    UITabButton* shopTab = nullptr;
    PurchaseBallsTab* ballsTab = nullptr;
    engine::ui2d::Label* walletLabel = nullptr;

    // Null while no shop exists in the scene.
    static ShopLayer* instance();
    // The whole screen, hidden, under a canvas or widget; also makes the scene's ShopNavigation.
    static ShopLayer* Create(engine::Component* parent);

    void ShowShopTab();
    ShopItemTab* TabFor(ItemType type) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnter() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};

// Lets other screens open the shop: the career's and tournaments' too-few-balls dialogs.
class ShopNavigation : public engine::Component {
public:
    ShopLayer* shop = nullptr;

    static ShopNavigation* instance();
    // Selects the balls tab and pushes the shop; false (with a log line) when there is none.
    static bool OpenShopTab();

    void Awake() override;
    void OnDestroy() override;
};
