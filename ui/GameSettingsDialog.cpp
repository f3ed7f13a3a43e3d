#include "ui/GameSettingsDialog.h"

#include "ads/SampleAds.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "match/MatchController.h"
#include "ui/LanguageRow.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenFrame.h"
#include "ui/UITabController.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

namespace {

using Layout = GameMatchController::SplitScreenLayout;

// Captions on the left half of the panel, the controls on the right; both controls of a row span
// the same width so the two rows line up.
constexpr float kCaptionX = -170.0f;
constexpr float kControlX = 190.0f;
constexpr glm::vec2 kControlSize{260.0f, 72.0f};
constexpr float kChoiceGap = 8.0f;
// Five rows 105 apart, each hint just under its row's controls, in a panel that fits the
// 720-high reference screen.
constexpr float kTitleY = 305.0f;
constexpr float kLanguageRowY = 228.0f;
constexpr float kReplayRowY = 123.0f;
constexpr float kLayoutRowY = 18.0f;
constexpr float kCueRowY = -87.0f;
constexpr float kAdsRowY = -192.0f;
constexpr float kCloseY = -295.0f;
constexpr float kHintDrop = 52.0f;
constexpr glm::vec4 kHintColour{0.7f, 0.75f, 0.85f, 1.0f};

engine::ui2d::Label* Caption(engine::Component* panel, const std::string& name, const engine::Text& text,
                             float y) {
    return menu_widgets::MakeLabel(panel, name, text, 34.0f, {kCaptionX, y}, {320.0f, 60.0f});
}

void Hint(engine::Component* panel, const std::string& name, const engine::Text& text, float y) {
    engine::ui2d::Label* hint =
        menu_widgets::MakeLabel(panel, name, text, 22.0f, {0.0f, y - kHintDrop}, {720.0f, 30.0f});
    hint->color = kHintColour;
    hint->shrinkToFit = true;
}

// Choice `index` of `count` side by side across the control's width.
UITabButton* Choice(engine::Component* panel, const std::string& name, const engine::Text& text, int index,
                    int count, float y) {
    const float width = (kControlSize.x - kChoiceGap * (count - 1)) / count;
    const float x = kControlX - kControlSize.x / 2.0f + width / 2.0f + index * (width + kChoiceGap);
    UITabButton* button =
        screen_frame::MakeTabButton(panel, name, text, {width, kControlSize.y - 8.0f}, {x, y});
    // Tab buttons take their colours only from SetIsActive; Refresh then lights the stored one.
    button->SetIsActive(false);
    return button;
}

// An on/off row: green is on, red is off.
menu_widgets::PictureButton Toggle(engine::Component* panel, const std::string& name, float y,
                                   std::function<void()> onPress) {
    return menu_widgets::MakePictureButton(panel, name, GameSettingsDialog::kOn, menu_widgets::kGreenButton,
                                           kControlSize, 32.0f, {kControlX, y}, std::move(onPress));
}

void ShowToggle(engine::ui2d::Label* label, engine::ui2d::Sprite* sprite, bool on) {
    UITools::ChangeText(label, on ? GameSettingsDialog::kOn : GameSettingsDialog::kOff);
    UITools::ChangeSprite(sprite, on ? menu_widgets::kGreenButton : menu_widgets::kRedButton);
}

void Light(UITabButton* button, bool active) {
    if (button && button->isActive() != active) button->SetIsActive(active);
}

}  // namespace

GameSettingsDialog* GameSettingsDialog::Create(engine::Component* parent) {
    engine::ui2d::Panel* root = UIDialog::MakeModalBackdrop(parent, "GameSettingsDialog");
    auto* dialog = root->gameObject().AddComponent<GameSettingsDialog>();
    engine::ui2d::Panel* panel = UITools::MakePanel(root, "Panel", {780.0f, 700.0f}, UIDialog::kDialogColour);
    menu_widgets::MakeLabel(panel, "Title", kTitle, 40.0f, {0.0f, kTitleY}, {700.0f, 64.0f});
    LanguageRow::Create(panel, {kCaptionX, kControlX, kControlSize, kChoiceGap, kLanguageRowY});

    Caption(panel, "ReplayCaption", kAutomaticReplay, kReplayRowY);
    menu_widgets::PictureButton toggle =
        Toggle(panel, "ReplayToggle", kReplayRowY, [dialog] { dialog->ToggleAutomaticReplay(); });
    dialog->replayToggle = toggle.button;
    dialog->replaySprite = toggle.sprite;
    dialog->replayLabel = toggle.label;
    Hint(panel, "ReplayHint", kReplayHint, kReplayRowY);

    Caption(panel, "LayoutCaption", kSplitScreenLayout, kLayoutRowY);
    dialog->desktopButton = Choice(panel, "Desktop", kDesktop, 0, 2, kLayoutRowY);
    dialog->tabletButton = Choice(panel, "Tablet", kTablet, 1, 2, kLayoutRowY);
    dialog->desktopButton->onClick.Add(dialog, [dialog] { dialog->ChooseLayout(Layout::Desktop); });
    dialog->tabletButton->onClick.Add(dialog, [dialog] { dialog->ChooseLayout(Layout::Tablet); });
    Hint(panel, "LayoutHint", kLayoutHint, kLayoutRowY);

    Caption(panel, "CueCaption", kSwipeCue, kCueRowY);
    dialog->cueNewcomerButton = Choice(panel, "CueNewcomer", kCueNewcomer, 0, 3, kCueRowY);
    dialog->cueAlwaysButton = Choice(panel, "CueAlways", kCueAlways, 1, 3, kCueRowY);
    dialog->cueOffButton = Choice(panel, "CueOff", kCueOff, 2, 3, kCueRowY);
    using Cue = swipe_cue::Mode;
    dialog->cueNewcomerButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Newcomer); });
    dialog->cueAlwaysButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Always); });
    dialog->cueOffButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Off); });
    Hint(panel, "CueHint", kCueHint, kCueRowY);

    Caption(panel, "AdsCaption", kSampleAds, kAdsRowY);
    menu_widgets::PictureButton ads =
        Toggle(panel, "AdsToggle", kAdsRowY, [dialog] { dialog->ToggleSampleAds(); });
    dialog->adsToggle = ads.button;
    dialog->adsSprite = ads.sprite;
    dialog->adsLabel = ads.label;
    Hint(panel, "AdsHint", kAdsHint, kAdsRowY);

    dialog->closeButton =
        menu_widgets::MakePictureButton(panel, "Close", kClose, menu_widgets::kGreenButton, {220.0f, 76.0f},
                                        32.0f, {0.0f, kCloseY}, [dialog] { dialog->Close(); })
            .button;
    root->gameObject().SetActive(false);
    return dialog;
}

void GameSettingsDialog::Open() {
    Refresh();
    if (NavigationManager* manager = NavigationManager::instance()) {
        manager->PushModal(&gameObject());
    } else {
        engine::Log::Warning("Game settings opened without a navigation manager");
        gameObject().SetActive(true);
    }
}

void GameSettingsDialog::Close() {
    NavigationManager* manager = NavigationManager::instance();
    if (!manager || !manager->PopIfTop(&gameObject(), true)) gameObject().SetActive(false);
}

void GameSettingsDialog::OnEnter() {
    UILayer::OnEnter();
    // Another screen (or a test) may have changed a preference since the dialog was built.
    Refresh();
}

void GameSettingsDialog::ToggleAutomaticReplay() {
    const bool on = !MatchController::AutomaticReplayOn();
    MatchController::SetAutomaticReplay(on);
    engine::Log::Info(std::string("Automatic replay turned ") + (on ? "on" : "off"));
    Refresh();
}

void GameSettingsDialog::ChooseLayout(Layout layout) {
    if (GameMatchController::splitScreenLayout() != layout) {
        GameMatchController::SetSplitScreenLayout(layout);
        engine::Log::Info(std::string("Split-screen layout set to ") +
                          (layout == Layout::Tablet ? "tablet" : "desktop"));
    }
    Refresh();
}

void GameSettingsDialog::ChooseSwipeCue(swipe_cue::Mode mode) {
    if (swipe_cue::mode() != mode) {
        swipe_cue::SetMode(mode);
        engine::Log::Info("Swipe cue set to " + std::string(mode == swipe_cue::Mode::Always ? "always"
                                                            : mode == swipe_cue::Mode::Off  ? "off"
                                                                                            : "newcomer"));
    }
    Refresh();
}

void GameSettingsDialog::ToggleSampleAds() {
    const bool on = !sample_ads::On();
    sample_ads::Set(on);
    engine::Log::Info(std::string("Sample ads turned ") + (on ? "on" : "off"));
    Refresh();
}

void GameSettingsDialog::Refresh() {
    ShowToggle(replayLabel, replaySprite, MatchController::AutomaticReplayOn());
    const bool tablet = GameMatchController::splitScreenLayout() == Layout::Tablet;
    Light(desktopButton, !tablet);
    Light(tabletButton, tablet);
    const swipe_cue::Mode cue = swipe_cue::mode();
    Light(cueNewcomerButton, cue == swipe_cue::Mode::Newcomer);
    Light(cueAlwaysButton, cue == swipe_cue::Mode::Always);
    Light(cueOffButton, cue == swipe_cue::Mode::Off);
    ShowToggle(adsLabel, adsSprite, sample_ads::On());
}
