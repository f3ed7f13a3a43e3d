#include "ui/CheckTouch.h"

#include <algorithm>

#include "ads/AdPlacement.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "ui/widgets/UITools.h"

CheckTouch* CheckTouch::Instance = nullptr;

namespace {
// The 600 wide track less 4 at each end: the bar starts at x 4 and a full one stops at 596.
constexpr float kChestBarWidth = 592.0f;
}

void CheckTouch::Show(std::function<void()> onClosed) {
    if (!Instance) {
        engine::GameObject* object = engine::GameObject::Create(kObjectName);
        engine::GameObject::DontDestroyOnLoad(object);
        auto* canvas = object->AddComponent<engine::ui2d::Canvas>();
        canvas->sortOrder = 900;  // over the screens, under the ads it asks for
        Instance = object->AddComponent<CheckTouch>();
    }
    // The same object serves each showing, so whatever the last game left behind has to be cleared
    // here, the two one-time flags above all.
    CheckTouch& game = *Instance;
    game.action = std::move(onClosed);
    game.slider = 0.0f;
    game.isGet = false;
    game.isAd = false;
    game.posY = 0.0f;
    game.SetSlider(0.0f);
    game.gameObject().SetActive(true);
}

void CheckTouch::Awake() {
    using engine::ui2d::Anchor;
    // Opaque: the screen behind (a menu, a result) must not show through the game.
    root = UITools::MakePanel(this, "ChestGame", {0.0f, 0.0f}, {0.05f, 0.1f, 0.2f, 1.0f});
    root->SetAnchor(Anchor::Stretch);
    root->raycastTarget = true;
    engine::ui2d::Label::Create(root, engine::tr("快速点击宝箱，打开它！"), 44.0f, {0.0f, 270.0f});
    boxBg = UITools::MakePanel(root, "ChestGlow", {300.0f, 300.0f}, {1.0f, 0.72f, 0.18f, 0.32f});
    boxBg->SetPosition({0.0f, 20.0f});
    box = engine::ui2d::MakePicture(root, "Chest", "chest", Anchor::Center, {0.0f, 20.0f}, {260.0f, 212.0f});
    auto* button = box->gameObject().AddComponent<engine::ui2d::Button>();
    button->onClick.Add([this] { TouchCheck(); });
    auto* track = UITools::MakePanel(root, "ChestBarTrack", {600.0f, 36.0f}, {0.15f, 0.15f, 0.2f, 1.0f});
    track->SetPosition({0.0f, -220.0f});
    bar = UITools::MakePanel(track, "ChestBar", {0.0f, 28.0f}, {0.3f, 0.85f, 0.35f, 1.0f});
    bar->anchorMin = bar->anchorMax = {0.0f, 0.5f};
    bar->pivot = {0.0f, 0.5f};
    bar->SetPosition({4.0f, 0.0f});
    engine::ui2d::Label::Create(root, engine::tr("示例广告小游戏（桌面模拟）"), 24.0f, {0.0f, -290.0f});
    // The box bobs between 1.2 and 0.8 of its height at set-up, measured from the screen's foot
    // (the widget's place is measured from the middle, hence the half screen).
    origin = box->position().y + 360.0f;
    form = 1.2f * origin - 360.0f;
    to = 0.8f * origin - 360.0f;
    SetSlider(0.0f);
}

void CheckTouch::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool CheckTouch::isShown() const {
    return gameObject().activeInHierarchy();
}

void CheckTouch::SetSlider(float value) {
    slider = std::clamp(value, 0.0f, 1.0f);
    if (bar) bar->size.x = kChestBarWidth * slider;
}

void CheckTouch::TouchCheck() {
    if (!isShown()) return;
    // One tap is worth twenty drain steps of 0.005. Two taps with one step between them give only
    // 0.195, so the first mark then needs a third tap.
    SetSlider(slider + 0.1f);
    CheckValue();
}

void CheckTouch::CheckValue() {
    // A little below each mark: ten taps of 0.1 must reach 0.2 and 0.6 despite float steps. Each
    // request waits its turn like every other ad (and keeps to the shield flag).
    if (!isAd && slider >= 0.2f - 1e-4f) {
        isAd = true;
        ad_placement::ChestGameInterstitial();
    }
    if (!isGet && slider >= 0.6f - 1e-4f) {
        isGet = true;
        ad_placement::ChestGameVideo();
        StartRoutine(CloseSoon());
    }
}

engine::Routine CheckTouch::CloseSoon() {
    co_await engine::WaitForRealSeconds(1.0f);
    Close();
}

void CheckTouch::Close() {
    // The action is moved out and the object hidden before the call, because the action may call
    // Show again. Clearing or hiding afterwards would undo that new game. A second Close finds
    // nothing to run.
    auto run = std::move(action);
    action = nullptr;
    gameObject().SetActive(false);
    if (run) run();
}

void CheckTouch::FixedUpdate() {
    SetSlider(slider - 0.005f);
    bgAngle += 30.0f * engine::Time::deltaTime();
    if (boxBg) boxBg->transform().SetLocalEulerAngles({0.0f, 0.0f, bgAngle});
    posY += 1.5f * engine::Time::deltaTime();
    // The cap at 1 keeps a long step from carrying the box past its end point; the swap below then
    // sends it back the other way.
    if (box) box->SetPosition({0.0f, form + (to - form) * std::min(posY, 1.0f)});
    if (posY >= 1.0f) {
        posY = 0.0f;
        std::swap(form, to);
    }
}
