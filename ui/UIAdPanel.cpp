/*
 * Puts the current ad bundle's contents on screen in two forms: a row of clickable icons inside a
 * slot the caller supplies, and a full-screen card with text and a screenshot. Both take their
 * pictures from one atlas parsed from the bundle, and both copy the ad's model when it is
 * displayed so that a later click can be reported to AdBundle. The card's layer is created hidden;
 * ShowAd fills and opens it, and either of its buttons closes it through OnCancel.
 */
#include "ui/UIAdPanel.h"

#include "ads/AdBundle.h"
#include "ads/analytics/Analytics.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UITools.h"

using engine::ui2d::Anchor;

// The two statics form a one-entry cache shared by the icons and the card. The weak pointer
// remembers which bundle the atlas came from without keeping that bundle alive. Without a bundle
// or texture the result is null, though the cached atlas stays.
std::shared_ptr<const engine::ui2d::SpriteAtlas> UIAdPanel::AtlasOfCurrentBundle() {
    static std::weak_ptr<const AdBundle::Bundle> madeFor;
    static std::shared_ptr<const engine::ui2d::SpriteAtlas> atlas;
    AdBundle* ads = AdBundle::instance();
    auto bundle = ads ? ads->bundle : nullptr;
    if (!bundle || !bundle->texture) return nullptr;
    // An expired pointer locks to null, which differs from the bundle just checked, so a replaced
    // bundle is parsed afresh.
    if (madeFor.lock() != bundle) {
        auto parsed = engine::ui2d::SpriteAtlas::Parse(bundle->text, bundle->texture, "house ads");
        atlas = parsed ? std::make_shared<const engine::ui2d::SpriteAtlas>(std::move(*parsed)) : nullptr;
        // Recorded after a failed parse too, so a bundle that cannot be parsed yields null from
        // then on instead of being parsed on every call.
        madeFor = bundle;
    }
    return atlas;
}

void AdItemButton::Init(const ProtoModels::AdConfigModel& ad) {
    model = ad;
    if (sprite) sprite->SetSprite(ad.iconimage());
    if (badge) {
        badge->SetSprite(ad.badgeimage());
        badge->gameObject().SetActive(!ad.badgeimage().empty());
    }
}

// An ad without an action link still shows its icon, but pressing it does nothing.
void AdItemButton::OnClick() {
    if (model.actionlink().empty()) return;
    if (AdBundle* ads = AdBundle::instance()) ads->ReportAdClick(model);
}

int UIAdPanel::Fill(engine::ui2d::Widget* slot) {
    AdBundle* ads = AdBundle::instance();
    auto atlas = AtlasOfCurrentBundle();
    if (!slot || !ads || !atlas) return 0;
    // Filled once per menu: a later download does not stack a second row.
    if (slot->gameObject().GetComponentInChildren<AdItemButton>()) return 0;
    auto chosen = ads->ChooseAdsToDisplay();
    if (chosen.empty()) return 0;
    auto* title = engine::ui2d::Label::Create(slot, engine::tr("更多好玩的游戏"), 22.0f);
    title->anchorMin = title->anchorMax = {0.0f, 0.5f};
    title->size = {180.0f, 40.0f};
    title->shrinkToFit = true;
    title->SetPosition({100.0f, 0.0f});
    const float iconSize = 78.0f, gap = 10.0f;
    // Positions are icon centres: the first is 200 + 39 = 239, clear of the title, which ends at
    // 190.
    float x = 200.0f + iconSize * 0.5f;
    int count = 0;
    for (const auto* ad : chosen) {
        // Stops at the first icon whose right edge would leave the slot. Right edges fall at 278,
        // 366 and 454, so a slot 400 wide takes two icons and drops the rest of the list.
        if (x + iconSize * 0.5f > slot->size.x) break;
        auto* holder = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(slot, std::to_string(count));
        holder->anchorMin = holder->anchorMax = {0.0f, 0.5f};
        holder->size = {iconSize, iconSize};
        holder->SetPosition({x, 0.0f});
        holder->SetAtlas(atlas);
        auto* badge = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(holder, "badge");
        badge->size = {32.0f, 32.0f};
        badge->SetPosition({iconSize * 0.4f, iconSize * 0.4f});
        badge->SetAtlas(atlas);
        auto* item = holder->gameObject().AddComponent<AdItemButton>();
        item->sprite = holder;
        item->badge = badge;
        item->Init(*ad);
        auto* button = holder->gameObject().AddComponent<engine::ui2d::Button>();
        // The raw pointer is sound because the button and the item sit on the same game object.
        button->onClick.Add([item] { item->OnClick(); });
        x += iconSize + gap;
        ++count;
    }
    slot->gameObject().SetActive(true);
    if (Analytics* analytics = Analytics::instance()) analytics->ReportAdShow(true, ads->getCampaignName());
    return count;
}

// The layer is inactive between ads, so the search must include inactive objects; otherwise each
// call would build another canvas.
InterstitialAdLayer* InterstitialAdLayer::instance() {
    auto layers = engine::World::Current().FindObjectsOfType<InterstitialAdLayer>(true);
    if (!layers.empty()) return layers.front();
    engine::GameObject* canvasObject = engine::GameObject::Create("InterstitialAdCanvas");
    auto* canvas = canvasObject->AddComponent<engine::ui2d::Canvas>();
    canvas->sortOrder = 500;
    auto* panel =
        UITools::MakePanel(canvas, "InterstitialAdLayer", {0.0f, 0.0f}, {0.05f, 0.07f, 0.12f, 0.94f});
    panel->SetAnchor(Anchor::Stretch);
    panel->raycastTarget = true;
    auto* layer = panel->gameObject().AddComponent<InterstitialAdLayer>();
    panel->gameObject().SetActive(false);
    return layer;
}

// Builds the card once, with empty texts and sprites that ShowAd fills for each ad. Offsets are
// from the card's centre: the icon ends at x = -380 + 64 = -316 and the 700-wide title starts at
// 40 - 350 = -310, so widening either makes them overlap.
void InterstitialAdLayer::Awake() {
    auto* panel = gameObject().GetComponent<engine::ui2d::Panel>();
    auto* card = UITools::MakePanel(panel, "MessageAdCard", {980.0f, 560.0f}, {0.18f, 0.24f, 0.38f, 1.0f});
    icon = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(card, "MessageAdIcon");
    icon->size = {128.0f, 128.0f};
    icon->SetPosition({-380.0f, 180.0f});
    // Beside the icon, and smaller where the bundle's words run long.
    title = engine::ui2d::Label::Create(card, "", 44.0f, {40.0f, 205.0f});
    title->size = {700.0f, 60.0f};
    title->shrinkToFit = true;
    subtitles = engine::ui2d::Label::Create(card, "", 28.0f, {40.0f, 150.0f});
    subtitles->size = {700.0f, 44.0f};
    subtitles->shrinkToFit = true;
    screenshot = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(card, "MessageAdScreenshot");
    screenshot->size = {512.0f, 288.0f};
    screenshot->SetPosition({0.0f, -30.0f});
    UITools::MakeTextButton(card, "MessageAdOk", engine::tr("去看看"), {240.0f, 72.0f}, 32.0f,
                            {150.0f, -225.0f}, [this] { OnOK(); });
    UITools::MakeTextButton(card, "MessageAdCancel", engine::tr("以后再说"), {240.0f, 72.0f}, 32.0f,
                            {-150.0f, -225.0f}, [this] { OnCancel(); });
}

// The checks come before any change, so a refused call leaves the layer as it was.
bool InterstitialAdLayer::ShowAd(const ProtoModels::MessageAdConfigModel* ad) {
    AdBundle* ads = AdBundle::instance();
    if (!ad || !ads || !ads->isNetworkAvailable()) return false;
    // Copied because OnOK needs the ad after this call has returned, when the caller's pointer may
    // no longer hold.
    model = *ad;
    auto atlas = UIAdPanel::AtlasOfCurrentBundle();
    // The bundle's own words, shown as they came.
    UITools::ChangeText(title, engine::Text::Verbatim(ad->title()));
    UITools::ChangeText(subtitles, engine::Text::Verbatim(ad->subtitle()));
    for (auto* sprite : {icon, screenshot})
        if (sprite && atlas) sprite->SetAtlas(atlas);
    if (icon) icon->SetSprite(ad->iconimage());
    if (screenshot) screenshot->SetSprite(ad->screenshotimage());
    if (NavigationManager* nav = NavigationManager::instance()) {
        nav->PushModal(&gameObject());
    } else {
        gameObject().SetActive(true);
    }
    ads->ReportShown(*ad);
    return true;
}

void InterstitialAdLayer::OnOK() {
    if (AdBundle* ads = AdBundle::instance()) ads->ReportAdClick(model);
    OnCancel();
}

// Undoes whichever way ShowAd opened the layer: popped when it is the top modal, otherwise simply
// deactivated.
void InterstitialAdLayer::OnCancel() {
    NavigationManager* nav = NavigationManager::instance();
    if (!nav || !nav->PopIfTop(&gameObject(), true)) gameObject().SetActive(false);
}
