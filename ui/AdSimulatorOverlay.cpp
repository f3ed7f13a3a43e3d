/*
 * Shows the state of the desktop ad simulator and drives its clock. Ensure supplies one object
 * with its own canvas that outlives scene changes, and Awake builds the banner strip and the
 * full-screen ad on it. Each Update first ticks the simulator and then lets Sync copy its state to
 * the widgets. The overlay holds no ad state itself, so the close button only tells the simulator,
 * and a later Sync hides the screen.
 */
#include "ui/AdSimulatorOverlay.h"

#include <cmath>

#include "ads/AdSimulator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Canvas.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "ui/widgets/UITools.h"

using engine::ui2d::Anchor;

AdSimulatorOverlay* AdSimulatorOverlay::Ensure() {
    if (engine::GameObject* found = engine::GameObject::Find(kObjectName))
        if (auto* overlay = found->GetComponent<AdSimulatorOverlay>()) return overlay;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(object);
    auto* canvas = object->AddComponent<engine::ui2d::Canvas>();
    canvas->sortOrder = 1000;  // over every screen, dialog and curtain
    return object->AddComponent<AdSimulatorOverlay>();
}

void AdSimulatorOverlay::Awake() {
    banner = UITools::MakePanel(this, "SampleBanner", {0.0f, kBannerHeight}, {0.95f, 0.85f, 0.3f, 1.0f});
    // The anchors span the top edge from left to right, which is why the panel was made with zero
    // width; the pivot on its upper edge lets it hang down by kBannerHeight.
    banner->anchorMin = {0.0f, 1.0f};
    banner->anchorMax = {1.0f, 1.0f};
    banner->pivot = {0.5f, 1.0f};
    banner->SetPosition({0.0f, 0.0f});
    auto* bannerText =
        engine::ui2d::Label::Create(banner, engine::tr("示例横幅广告（桌面版广告模拟器）"), 26.0f);
    bannerText->color = {0.2f, 0.15f, 0.05f, 1.0f};

    screen = UITools::MakePanel(this, "SampleAd", {0.0f, 0.0f}, {0.08f, 0.08f, 0.12f, 0.96f});
    screen->SetAnchor(Anchor::Stretch);
    screen->raycastTarget = true;  // nothing under the ad takes presses
    auto* frame = UITools::MakePanel(screen, "SampleAdFrame", {900.0f, 460.0f}, {0.25f, 0.3f, 0.45f, 1.0f});
    auto* tag =
        engine::ui2d::Label::Create(frame, engine::trc("AdSimulator", "示例广告"), 40.0f, {0.0f, 170.0f});
    tag->color = {1.0f, 0.85f, 0.3f, 1.0f};
    tag->size = {860.0f, 64.0f};
    title = engine::ui2d::Label::Create(frame, "", 34.0f, {0.0f, 60.0f});
    engine::ui2d::Label::Create(frame, engine::tr("这是桌面版的广告模拟器，不是真实广告。"), 26.0f,
                                {0.0f, 0.0f});
    countdown = engine::ui2d::Label::Create(frame, "", 30.0f, {0.0f, -70.0f});
    closeButton = UITools::MakeTextButton(frame, "SampleAdClose", engine::tr("关闭 ✕"), {220.0f, 70.0f},
                                          30.0f, {0.0f, -165.0f}, [] { AdSimulator::instance()->Close(); });
    // Sets visibility at once, so the new panels don't wait for the first Update with their
    // default state.
    Sync();
}

void AdSimulatorOverlay::Update() {
    // Unscaled time keeps the ad counting down while the game's time scale is zero.
    AdSimulator::instance()->Tick(engine::Time::unscaledDeltaTime());
    Sync();
}

void AdSimulatorOverlay::Sync() {
    AdSimulator& sim = *AdSimulator::instance();
    const bool showing = sim.showing() != AdSimulator::Showing::None;
    // The banner gives way while a full-screen ad is up.
    UITools::SetActive(banner, sim.bannerVisible() && !showing);
    UITools::SetActive(screen, showing);
    if (!showing) return;
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time has run out.
    const int seconds = static_cast<int>(std::ceil(sim.remaining()));
    if (sim.showing() == AdSimulator::Showing::Interstitial) {
        UITools::ChangeText(title, engine::tr("插页广告示例"));
        UITools::ChangeText(
            countdown, sim.canClose() ? engine::Text() : engine::trn("{1} 秒后可关闭", seconds).arg(seconds));
        if (closeButton) closeButton->gameObject().SetActive(sim.canClose());
    } else {
        UITools::ChangeText(title, engine::tr("奖励视频示例"));
        UITools::ChangeText(countdown, engine::trn("还剩 {1} 秒 — 看完才有奖励", seconds).arg(seconds));
        // A rewarded video can be closed at any moment, unlike the interstitial, whose button
        // waits for canClose.
        if (closeButton) closeButton->gameObject().SetActive(true);
    }
}
