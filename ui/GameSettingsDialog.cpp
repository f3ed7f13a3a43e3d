#include "ui/GameSettingsDialog.h"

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
constexpr glm::vec2 kControlSize{200.0f, 72.0f};
constexpr float kChoiceGap = 8.0f;
constexpr float kTitleY = 250.0f;
constexpr float kLanguageRowY = 160.0f;
constexpr float kReplayRowY = 60.0f;
constexpr float kLayoutRowY = -90.0f;
constexpr float kCloseY = -240.0f;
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

UITabButton* Choice(engine::Component* panel, const std::string& name, const std::string& text, float x) {
    const glm::vec2 size{(kControlSize.x - kChoiceGap) / 2.0f, kControlSize.y - 8.0f};
    return screen_frame::MakeTabButton(panel, name, text, size, {x, kLayoutRowY});
}

}  // namespace

GameSettingsDialog* GameSettingsDialog::Create(engine::Component* parent) {
    engine::ui2d::Panel* root = UIDialog::MakeModalBackdrop(parent, "GameSettingsDialog");
    auto* dialog = root->gameObject().AddComponent<GameSettingsDialog>();
    engine::ui2d::Panel* panel = UITools::MakePanel(root, "Panel", {780.0f, 600.0f}, UIDialog::kDialogColour);
    menu_widgets::MakeLabel(panel, "Title", engine::tr(kTitle), 40.0f, {0.0f, kTitleY}, {700.0f, 64.0f});
    LanguageRow::Create(panel, {kCaptionX, kControlX, kControlSize, kChoiceGap, kLanguageRowY});

    Caption(panel, "ReplayCaption", kAutomaticReplay, kReplayRowY);
    menu_widgets::PictureButton toggle = menu_widgets::MakePictureButton(
        panel, "ReplayToggle", kOn, menu_widgets::kGreenButton, kControlSize, 32.0f, {kControlX, kReplayRowY},
        [dialog] { dialog->ToggleAutomaticReplay(); });
    dialog->replayToggle = toggle.button;
    dialog->replaySprite = toggle.sprite;
    dialog->replayLabel = toggle.label;
    Hint(panel, "ReplayHint", kReplayHint, kReplayRowY);

    Caption(panel, "LayoutCaption", kSplitScreenLayout, kLayoutRowY);
    const float half = (kControlSize.x + kChoiceGap) / 4.0f;
    dialog->desktopButton = Choice(panel, "Desktop", kDesktop, kControlX - half);
    dialog->tabletButton = Choice(panel, "Tablet", kTablet, kControlX + half);
    // Tab buttons take their colours only from SetIsActive; Refresh then lights the stored one.
    dialog->desktopButton->SetIsActive(false);
    dialog->tabletButton->SetIsActive(false);
    dialog->desktopButton->onClick.Add(dialog, [dialog] { dialog->ChooseLayout(Layout::Desktop); });
    dialog->tabletButton->onClick.Add(dialog, [dialog] { dialog->ChooseLayout(Layout::Tablet); });
    Hint(panel, "LayoutHint", kLayoutHint, kLayoutRowY);

    dialog->closeButton = menu_widgets::MakePictureButton(panel, "Close", engine::tr(kClose),
                                                          menu_widgets::kGreenButton, {220.0f, 76.0f}, 32.0f,
                                                          {0.0f, kCloseY}, [dialog] { dialog->Close(); })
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

void GameSettingsDialog::Refresh() {
    const bool on = MatchController::AutomaticReplayOn();
    UITools::ChangeText(replayLabel, on ? kOn : kOff);
    // The game's open and closed colours: green is on, red is off.
    UITools::ChangeSprite(replaySprite, on ? menu_widgets::kGreenButton : menu_widgets::kRedButton);
    const bool tablet = GameMatchController::splitScreenLayout() == Layout::Tablet;
    if (desktopButton && desktopButton->isActive() == tablet) desktopButton->SetIsActive(!tablet);
    if (tabletButton && tabletButton->isActive() != tablet) tabletButton->SetIsActive(tablet);
}
