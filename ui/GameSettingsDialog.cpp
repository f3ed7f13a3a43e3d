/*
 * Builds a settings screen of five pages with a column of tabs, and handles the rows of the first
 * page itself. The dialog keeps pointers to its controls but no copy of any preference: a press
 * writes to the class that owns the setting, and Refresh then reads the values back and lights the
 * controls from them. Create must run first, since it fills those pointers. Open then selects the
 * first section, refreshes, and hands the screen to the navigation manager, which Close asks to
 * take it off again.
 */
#include "ui/GameSettingsDialog.h"

#include "ads/SampleAds.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "match/MatchController.h"
#include "ui/DisplaySettingsPage.h"
#include "ui/KeyBindingPage.h"
#include "ui/LanguageRow.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenFrame.h"
#include "ui/SoundSettingsPage.h"
#include "ui/UITabController.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UITools.h"

namespace {

using Layout = GameMatchController::SplitScreenLayout;
namespace rows = settings_rows;

// The section tabs down the left, level with the page's rows.
constexpr glm::vec2 kSectionTab{220.0f, 76.0f};
constexpr float kSectionX = -490.0f;
// Tab n is centred at 175 - 96n, which gives 175, 79, -17, -113 and -209 for the five sections. A
// tab is 76 high, so 20 units stay free between neighbours.
constexpr float kFirstSectionY = 175.0f, kSectionStep = 96.0f;

// Each row passes one RowY index to its caption, control and hint, which keeps them level; a new
// row needs its own index. The control pointers go into the dialog for Refresh to use. Nothing is
// lit here, so the page shows the stored preferences only after a Refresh.
engine::ui2d::Panel* GamePage(engine::Component* screen, GameSettingsDialog* dialog) {
    engine::ui2d::Panel* page = rows::MakePage(screen, "GamePage");
    rows::Caption(page, "ReplayCaption", engine::tr(GameSettingsDialog::kAutomaticReplay), rows::RowY(0));
    const rows::Toggle replay =
        rows::MakeToggle(page, "ReplayToggle", rows::RowY(0), [dialog] { dialog->ToggleAutomaticReplay(); });
    // The toggle's three parts are stored as separate fields, and Refresh puts them together again
    // as a Toggle in the same order.
    dialog->replayToggle = replay.button;
    dialog->replaySprite = replay.sprite;
    dialog->replayLabel = replay.label;
    rows::Hint(page, "ReplayHint", engine::tr(GameSettingsDialog::kReplayHint), rows::RowY(0));

    rows::Caption(page, "CueCaption", engine::tr(GameSettingsDialog::kSwipeCue), rows::RowY(1));
    // The two numbers are the button's place in the row and how many share it, so adding a fourth
    // mode means changing the 3 in all of these calls.
    dialog->cueNewcomerButton =
        rows::Choice(page, "CueNewcomer", engine::tr(GameSettingsDialog::kCueNewcomer), 0, 3, rows::RowY(1));
    dialog->cueAlwaysButton =
        rows::Choice(page, "CueAlways", engine::tr(GameSettingsDialog::kCueAlways), 1, 3, rows::RowY(1));
    dialog->cueOffButton =
        rows::Choice(page, "CueOff", engine::tr(GameSettingsDialog::kCueOff), 2, 3, rows::RowY(1));
    using Cue = swipe_cue::Mode;
    dialog->cueNewcomerButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Newcomer); });
    dialog->cueAlwaysButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Always); });
    dialog->cueOffButton->onClick.Add(dialog, [dialog] { dialog->ChooseSwipeCue(Cue::Off); });
    rows::Hint(page, "CueHint", engine::tr(GameSettingsDialog::kCueHint), rows::RowY(1));

    rows::Caption(page, "LayoutCaption", engine::tr(GameSettingsDialog::kSplitScreenLayout), rows::RowY(2));
    dialog->desktopButton =
        rows::Choice(page, "Desktop", engine::tr(GameSettingsDialog::kDesktop), 0, 2, rows::RowY(2));
    dialog->tabletButton =
        rows::Choice(page, "Tablet", engine::tr(GameSettingsDialog::kTablet), 1, 2, rows::RowY(2));
    dialog->desktopButton->onClick.Add(dialog, [dialog] { dialog->ChooseLayout(Layout::Desktop); });
    dialog->tabletButton->onClick.Add(dialog, [dialog] { dialog->ChooseLayout(Layout::Tablet); });
    rows::Hint(page, "LayoutHint", engine::tr(GameSettingsDialog::kLayoutHint), rows::RowY(2));

    rows::Caption(page, "AdsCaption", engine::tr(GameSettingsDialog::kSampleAds), rows::RowY(3));
    const rows::Toggle ads =
        rows::MakeToggle(page, "AdsToggle", rows::RowY(3), [dialog] { dialog->ToggleSampleAds(); });
    dialog->adsToggle = ads.button;
    dialog->adsSprite = ads.sprite;
    dialog->adsLabel = ads.label;
    rows::Hint(page, "AdsHint", engine::tr(GameSettingsDialog::kAdsHint), rows::RowY(3));
    return page;
}

UITabButton* SectionTab(engine::Component* screen, const std::string& name, const engine::Text& text,
                        int index) {
    UITabButton* tab =
        screen_frame::MakeTabButton(screen, name, text, kSectionTab,
                                    {kSectionX, kFirstSectionY - kSectionStep * static_cast<float>(index)});
    // Every tab starts inactive. The first becomes active when Open selects it through the
    // controller.
    tab->SetIsActive(false);
    return tab;
}

}  // namespace

GameSettingsDialog* GameSettingsDialog::Create(engine::Component* parent) {
    engine::ui2d::Panel* screen = screen_frame::MakeScreenPanel(parent, "GameSettingsDialog");
    // Added before any page is built, because the callbacks made in GamePage capture this pointer.
    auto* dialog = screen->gameObject().AddComponent<GameSettingsDialog>();
    screen_frame::MakeTitle(screen, engine::tr(kTitle));
    dialog->closeButton = screen_frame::MakeBackButton(screen, engine::tr(kClose));
    // Drops whatever handlers the shared back button comes with, so that a press runs this
    // dialog's Close and nothing else.
    dialog->closeButton->onClick.Clear();
    dialog->closeButton->onClick.Add(dialog, [dialog] { dialog->Close(); });

    engine::ui2d::Panel* gamePage = GamePage(screen, dialog);
    dialog->display = DisplaySettingsPage::Create(screen);
    dialog->sound = SoundSettingsPage::Create(screen);
    dialog->keys = KeyBindingPage::Create(screen);
    engine::ui2d::Panel* languagePage = rows::MakePage(screen, "LanguagePage");
    dialog->language = LanguageRow::Create(
        languagePage,
        {rows::kCaptionX, rows::kControlX, rows::kControlSize, rows::kChoiceGap, rows::RowY(0)});

    dialog->gameTab = SectionTab(screen, "GameSection", engine::tr(kGameTab), 0);
    dialog->displayTab = SectionTab(screen, "DisplaySection", engine::tr(DisplaySettingsPage::kTab), 1);
    dialog->soundTab = SectionTab(screen, "SoundSection", engine::tr(SoundSettingsPage::kTab), 2);
    dialog->keysTab = SectionTab(screen, "KeysSection", engine::tr(KeyBindingPage::kTab), 3);
    dialog->languageTab = SectionTab(screen, "LanguageSection", engine::tr(kLanguageTab), 4);
    dialog->sections = screen->gameObject().AddComponent<UITabController>();
    // Pairs each tab with the object of the page it shows. A new section needs its entry here as
    // well as its tab and page; the loop below then gives the tab its controller.
    dialog->sections->tabs = {{dialog->gameTab, &gamePage->gameObject()},
                              {dialog->displayTab, &dialog->display->gameObject()},
                              {dialog->soundTab, &dialog->sound->gameObject()},
                              {dialog->keysTab, &dialog->keys->gameObject()},
                              {dialog->languageTab, &languagePage->gameObject()}};
    for (const UITabController::TabItem& tab : dialog->sections->tabs)
        tab.button->controller = dialog->sections;
    // Only sets the field, without going through SelectTab. Open makes the actual selection before
    // the screen is shown.
    dialog->sections->activeTab = dialog->gameTab;
    return dialog;
}

void GameSettingsDialog::Open() {
    // Selected on each opening, so the section left open last time is not remembered. This and the
    // refresh come before the push, so the screen appears already up to date.
    ShowSection(gameTab);
    Refresh();
    if (NavigationManager* manager = NavigationManager::instance()) {
        manager->PushModal(&gameObject());
    } else {
        engine::Log::Warning("Game settings opened without a navigation manager");
        // Without a manager the screen is simply switched on, and Close has a matching way to
        // switch it off.
        gameObject().SetActive(true);
    }
}

void GameSettingsDialog::Close() {
    NavigationManager* manager = NavigationManager::instance();
    // Switches the screen off directly when there is no manager, or when the manager did not pop
    // it because it was not on top. The dialog therefore closes in the fallback case of Open too.
    if (!manager || !manager->PopIfTop(&gameObject(), true)) gameObject().SetActive(false);
}

void GameSettingsDialog::ShowSection(UITabButton* tab) {
    // Does nothing for a null tab, or before Create has set up the sections.
    if (sections && tab) sections->SelectTab(tab);
}

void GameSettingsDialog::OnEnter() {
    UILayer::OnEnter();
    // Another screen (or a test) may have changed a preference since the screen was built.
    Refresh();
}

void GameSettingsDialog::OnLeave() {
    UILayer::OnLeave();
    // Ends the key page's listening when the dialog is left, so that a key pressed afterwards on
    // another screen is not taken for a new binding.
    if (keys) keys->StopListening();
}

void GameSettingsDialog::ToggleAutomaticReplay() {
    // Flips the stored value and not what the button shows, so a label that has gone stale cannot
    // turn the press the wrong way.
    const bool on = !MatchController::AutomaticReplayOn();
    MatchController::SetAutomaticReplay(on);
    engine::Log::Info(std::string("Automatic replay turned ") + (on ? "on" : "off"));
    Refresh();
}

void GameSettingsDialog::ChooseLayout(Layout layout) {
    // Choosing the layout already in use writes and logs nothing.
    if (GameMatchController::splitScreenLayout() != layout) {
        GameMatchController::SetSplitScreenLayout(layout);
        engine::Log::Info(std::string("Split-screen layout set to ") +
                          (layout == Layout::Tablet ? "tablet" : "desktop"));
    }
    // Outside the condition on purpose: the lights are set from the stored layout even when the
    // press changed nothing.
    Refresh();
}

void GameSettingsDialog::ChooseSwipeCue(swipe_cue::Mode mode) {
    if (swipe_cue::mode() != mode) {
        swipe_cue::SetMode(mode);
        // Any mode other than Always and Off is logged as newcomer, so a mode added later needs
        // its own branch here.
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
    // Shows what sample_ads::On() reports after the write, not the local value.
    Refresh();
}

// Covers the first page only; DisplaySettingsPage, for one, refreshes itself when enabled. The
// control pointers are used without a check, so this must not run on a dialog that Create has not
// filled.
void GameSettingsDialog::Refresh() {
    rows::Toggle{replayToggle, replaySprite, replayLabel}.Show(MatchController::AutomaticReplayOn());
    // One flag drives both buttons with opposite values, so exactly one is lit, and any layout
    // other than Tablet shows as desktop.
    const bool tablet = GameMatchController::splitScreenLayout() == Layout::Tablet;
    rows::Light(desktopButton, !tablet);
    rows::Light(tabletButton, tablet);
    // Read once, so that the three comparisons below work on the same value and at most one button
    // is lit.
    const swipe_cue::Mode cue = swipe_cue::mode();
    rows::Light(cueNewcomerButton, cue == swipe_cue::Mode::Newcomer);
    rows::Light(cueAlwaysButton, cue == swipe_cue::Mode::Always);
    rows::Light(cueOffButton, cue == swipe_cue::Mode::Off);
    rows::Toggle{adsToggle, adsSprite, adsLabel}.Show(sample_ads::On());
}
