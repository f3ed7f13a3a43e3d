#include "ui/GameSettingsDialog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/RenderScale.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "match/MatchController.h"
#include "ui/MenuWidgets.h"
#include "ui/NavigationManager.h"
#include "ui/ScreenFrame.h"
#include "ui/UIDialog.h"
#include "ui/UITabController.h"
#include "ui/UITools.h"

namespace {

using Layout = GameMatchController::SplitScreenLayout;

// Captions on the left half of the panel, the controls on the right; both controls of a row span
// the same width so the two rows line up.
constexpr float kCaptionX = -170.0f;
constexpr float kControlX = 190.0f;
constexpr glm::vec2 kControlSize{300.0f, 72.0f};
constexpr float kChoiceGap = 8.0f;
constexpr float kTitleY = 275.0f;
constexpr float kReplayRowY = 185.0f;
constexpr float kLayoutRowY = 35.0f;
constexpr float kScaleRowY = -115.0f;
constexpr float kCloseY = -265.0f;
constexpr float kHintDrop = 62.0f;
constexpr glm::vec4 kHintColour{0.7f, 0.75f, 0.85f, 1.0f};

engine::ui2d::Label* Caption(engine::Component* panel, const std::string& name, const std::string& text,
                             float y) {
    return menu_widgets::MakeLabel(panel, name, text, 34.0f, {kCaptionX, y}, {320.0f, 60.0f});
}

void Hint(engine::Component* panel, const std::string& name, const std::string& text, float y) {
    engine::ui2d::Label* hint =
        menu_widgets::MakeLabel(panel, name, text, 22.0f, {0.0f, y - kHintDrop}, {720.0f, 34.0f});
    hint->color = kHintColour;
}

// Choice `index` of `count` side by side across the control's width.
UITabButton* Choice(engine::Component* panel, const std::string& name, const std::string& text, int index,
                    int count, float y) {
    const float width = (kControlSize.x - kChoiceGap * (count - 1)) / count;
    const float x = kControlX - kControlSize.x / 2.0f + width / 2.0f + index * (width + kChoiceGap);
    UITabButton* button =
        screen_frame::MakeTabButton(panel, name, text, {width, kControlSize.y - 8.0f}, {x, y});
    // Tab buttons take their colours only from SetIsActive; Refresh then lights the stored one.
    button->SetIsActive(false);
    return button;
}

void Light(UITabButton* button, bool active) {
    if (button && button->isActive() != active) button->SetIsActive(active);
}

}  // namespace

GameSettingsDialog* GameSettingsDialog::Create(engine::Component* parent) {
    engine::ui2d::Panel* root = UIDialog::MakeModalBackdrop(parent, "GameSettingsDialog");
    auto* dialog = root->gameObject().AddComponent<GameSettingsDialog>();
    engine::ui2d::Panel* panel = UITools::MakePanel(root, "Panel", {780.0f, 650.0f}, UIDialog::kDialogColour);
    menu_widgets::MakeLabel(panel, "Title", kTitle, 40.0f, {0.0f, kTitleY}, {700.0f, 64.0f});

    Caption(panel, "ReplayCaption", kAutomaticReplay, kReplayRowY);
    menu_widgets::PictureButton toggle = menu_widgets::MakePictureButton(
        panel, "ReplayToggle", kOn, menu_widgets::kGreenButton, kControlSize, 32.0f, {kControlX, kReplayRowY},
        [dialog] { dialog->ToggleAutomaticReplay(); });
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

    Caption(panel, "ScaleCaption", kRenderScale, kScaleRowY);
    const auto& scales = engine::RenderScale::kChoices;
    for (std::size_t i = 0; i < scales.size(); ++i) {
        const int percent = scales[i];
        dialog->scaleButtons[i] =
            Choice(panel, "Scale" + std::to_string(percent), std::to_string(percent) + "%",
                   static_cast<int>(i), static_cast<int>(scales.size()), kScaleRowY);
        dialog->scaleButtons[i]->onClick.Add(dialog,
                                             [dialog, percent] { dialog->ChooseRenderScale(percent); });
    }
    Hint(panel, "ScaleHint", kRenderScaleHint, kScaleRowY);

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

void GameSettingsDialog::ChooseRenderScale(int percent) {
    if (engine::RenderScale::percent() != percent || !engine::RenderScale::chosen()) {
        engine::RenderScale::Choose(percent);
        engine::Log::Info("3D resolution set to " + std::to_string(percent) + " %");
    }
    Refresh();
}

void GameSettingsDialog::Refresh() {
    const bool on = MatchController::AutomaticReplayOn();
    UITools::ChangeText(replayLabel, on ? kOn : kOff);
    // The game's open and closed colours: green is on, red is off.
    UITools::ChangeSprite(replaySprite, on ? menu_widgets::kGreenButton : menu_widgets::kRedButton);
    const bool tablet = GameMatchController::splitScreenLayout() == Layout::Tablet;
    Light(desktopButton, !tablet);
    Light(tabletButton, tablet);
    for (std::size_t i = 0; i < scaleButtons.size(); ++i)
        Light(scaleButtons[i], engine::RenderScale::kChoices[i] == engine::RenderScale::percent());
}
