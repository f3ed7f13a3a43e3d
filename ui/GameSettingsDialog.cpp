#include "ui/GameSettingsDialog.h"

#include "ads/SampleAds.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/RenderScale.h"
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

// Two columns of three rows: in each, the caption on the left of the column and its control on
// the right, with a hint of up to two lines under both. Six rows one above the other did not fit
// the 720-high reference screen with their hints.
constexpr float kLeftColumnX = -300.0f;
constexpr float kRightColumnX = 300.0f;
constexpr float kCaptionDx = -140.0f;
constexpr float kControlDx = 150.0f;
constexpr glm::vec2 kControlSize{300.0f, 72.0f};
constexpr float kChoiceGap = 8.0f;
constexpr glm::vec2 kPanelSize{1220.0f, 640.0f};
constexpr float kTitleY = 275.0f;
constexpr float kTopRowY = 185.0f;
constexpr float kMiddleRowY = 45.0f;
constexpr float kBottomRowY = -95.0f;
constexpr float kCloseY = -250.0f;
constexpr float kHintDrop = 66.0f;
constexpr glm::vec2 kHintSize{560.0f, 60.0f};

// Where one row sits: its column's centre and its height.
struct Row {
    float x = 0.0f;
    float y = 0.0f;
};
constexpr Row kLanguageRow{kLeftColumnX, kTopRowY};
constexpr Row kReplayRow{kLeftColumnX, kMiddleRowY};
constexpr Row kLayoutRow{kLeftColumnX, kBottomRowY};
constexpr Row kCueRow{kRightColumnX, kTopRowY};
constexpr Row kAdsRow{kRightColumnX, kMiddleRowY};
constexpr Row kScaleRow{kRightColumnX, kBottomRowY};
constexpr glm::vec4 kHintColour{0.7f, 0.75f, 0.85f, 1.0f};

engine::ui2d::Label* Caption(engine::Component* panel, const std::string& name, const engine::Text& text,
                             Row row) {
    return menu_widgets::MakeLabel(panel, name, text, 34.0f, {row.x + kCaptionDx, row.y}, {260.0f, 60.0f});
}

void Hint(engine::Component* panel, const std::string& name, const engine::Text& text, Row row) {
    engine::ui2d::Label* hint =
        menu_widgets::MakeLabel(panel, name, text, 22.0f, {row.x, row.y - kHintDrop}, kHintSize);
    hint->color = kHintColour;
    hint->wrap = true;
    hint->shrinkToFit = true;
}

// Choice `index` of `count` side by side across the control's width.
UITabButton* Choice(engine::Component* panel, const std::string& name, const engine::Text& text, int index,
                    int count, Row row) {
    const float width = (kControlSize.x - kChoiceGap * (count - 1)) / count;
    const float x = row.x + kControlDx - kControlSize.x / 2.0f + width / 2.0f + index * (width + kChoiceGap);
    UITabButton* button =
        screen_frame::MakeTabButton(panel, name, text, {width, kControlSize.y - 8.0f}, {x, row.y});
    // Tab buttons take their colours only from SetIsActive; Refresh then lights the stored one.
    button->SetIsActive(false);
    return button;
}

// An on/off row: green is on, red is off.
menu_widgets::PictureButton Toggle(engine::Component* panel, const std::string& name, Row row,
                                   std::function<void()> onPress) {
    return menu_widgets::MakePictureButton(panel, name, GameSettingsDialog::kOn, menu_widgets::kGreenButton,
                                           kControlSize, 32.0f, {row.x + kControlDx, row.y},
                                           std::move(onPress));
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
    engine::ui2d::Panel* panel = UITools::MakePanel(root, "Panel", kPanelSize, UIDialog::kDialogColour);
    menu_widgets::MakeLabel(panel, "Title", kTitle, 40.0f, {0.0f, kTitleY}, {700.0f, 64.0f});
    LanguageRow::Create(panel, {kLanguageRow.x + kCaptionDx, kLanguageRow.x + kControlDx, kControlSize,
                                kChoiceGap, kLanguageRow.y});

    Caption(panel, "ReplayCaption", kAutomaticReplay, kReplayRow);
    menu_widgets::PictureButton toggle =
        Toggle(panel, "ReplayToggle", kReplayRow, [dialog] { dialog->ToggleAutomaticReplay(); });
    dialog->replayToggle = toggle.button;
    dialog->replaySprite = toggle.sprite;
    dialog->replayLabel = toggle.label;
    Hint(panel, "ReplayHint", kReplayHint, kReplayRow);

    Caption(panel, "LayoutCaption", kSplitScreenLayout, kLayoutRow);
    dialog->desktopButton = Choice(panel, "Desktop", kDesktop, 0, 2, kLayoutRow);
    dialog->tabletButton = Choice(panel, "Tablet", kTablet, 1, 2, kLayoutRow);
    dialog->desktopButton->onClick.Add(dialog, [dialog] { dialog->ChooseLayout(Layout::Desktop); });
    dialog->tabletButton->onClick.Add(dialog, [dialog] { dialog->ChooseLayout(Layout::Tablet); });
    Hint(panel, "LayoutHint", kLayoutHint, kLayoutRow);

    Caption(panel, "CueCaption", kSwipeCue, kCueRow);
    dialog->cueNewcomerButton = Choice(panel, "CueNewcomer", kCueNewcomer, 0, 3, kCueRow);
    dialog->cueAlwaysButton = Choice(panel, "CueAlways", kCueAlways, 1, 3, kCueRow);
    dialog->cueOffButton = Choice(panel, "CueOff", kCueOff, 2, 3, kCueRow);
    using Cue = swipe_cue::Mode;
    dialog->cueNewcomerButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Newcomer); });
    dialog->cueAlwaysButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Always); });
    dialog->cueOffButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Off); });
    Hint(panel, "CueHint", kCueHint, kCueRow);

    Caption(panel, "AdsCaption", kSampleAds, kAdsRow);
    menu_widgets::PictureButton ads =
        Toggle(panel, "AdsToggle", kAdsRow, [dialog] { dialog->ToggleSampleAds(); });
    dialog->adsToggle = ads.button;
    dialog->adsSprite = ads.sprite;
    dialog->adsLabel = ads.label;
    Hint(panel, "AdsHint", kAdsHint, kAdsRow);

    Caption(panel, "ScaleCaption", kRenderScale, kScaleRow);
    const auto& scales = engine::RenderScale::kChoices;
    for (std::size_t i = 0; i < scales.size(); ++i) {
        const int percent = scales[i];
        dialog->scaleButtons[i] = Choice(panel, "Scale" + std::to_string(percent),
                                         engine::Text::Verbatim(std::to_string(percent) + "%"),
                                         static_cast<int>(i), static_cast<int>(scales.size()), kScaleRow);
        dialog->scaleButtons[i]->onClick.Add(dialog,
                                             [dialog, percent] { dialog->ChooseRenderScale(percent); });
    }
    Hint(panel, "ScaleHint", kRenderScaleHint, kScaleRow);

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

void GameSettingsDialog::ChooseRenderScale(int percent) {
    if (engine::RenderScale::percent() != percent || !engine::RenderScale::chosen()) {
        engine::RenderScale::Choose(percent);
        engine::Log::Info("3D resolution set to " + std::to_string(percent) + " %");
    }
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
    for (std::size_t i = 0; i < scaleButtons.size(); ++i)
        Light(scaleButtons[i], engine::RenderScale::kChoices[i] == engine::RenderScale::percent());
}
