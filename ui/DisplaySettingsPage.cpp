/*
 * Lays out the fullscreen switch, the window size and the 3D resolution choices, and keeps them in
 * step with the engine. The handlers change an engine setting and then call Refresh, which reads
 * the values back rather than relying on what was pressed. Update also calls Refresh when
 * fullscreen or the size has changed some other way, such as by dragging the window's edge.
 * shownFullscreen_ and shownSize_ hold what was last drawn, and Refresh is where they are written.
 */
#include "ui/DisplaySettingsPage.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/Log.h"
#include "engine/WindowSettings.h"
#include "engine/render/RenderScale.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "ui/MenuWidgets.h"
#include "ui/UITabController.h"
#include "ui/widgets/UITools.h"

namespace rows = settings_rows;

DisplaySettingsPage* DisplaySettingsPage::Create(engine::Component* screen) {
    engine::ui2d::Panel* panel = rows::MakePage(screen, "DisplayPage");
    auto* page = panel->gameObject().AddComponent<DisplaySettingsPage>();
    rows::Caption(panel, "FullscreenCaption", engine::tr(kFullscreen), rows::RowY(0));
    page->fullscreen =
        rows::MakeToggle(panel, "FullscreenToggle", rows::RowY(0), [page] { page->ToggleFullscreen(); });
    page->fullscreenHint = rows::Hint(panel, "FullscreenHint", "", rows::RowY(0));
    rows::Caption(panel, "WindowSizeCaption", engine::tr(kWindowSize), rows::RowY(1));
    page->sizeLabel = menu_widgets::MakeLabel(panel, "WindowSize", "", 32.0f,
                                              {rows::kControlX, rows::RowY(1)}, rows::kControlSize);
    rows::Hint(panel, "WindowSizeHint", engine::tr(kWindowSizeHint), rows::RowY(1));
    rows::Caption(panel, "ScaleCaption", engine::tr(kRenderScale), rows::RowY(2));
    const auto& scales = engine::RenderScale::kChoices;
    // Button i stands for entry i of kChoices; Refresh relies on this same order to light the
    // right one.
    for (std::size_t i = 0; i < scales.size(); ++i) {
        const int percent = scales[i];
        page->scaleButtons[i] = rows::Choice(
            panel, "Scale" + std::to_string(percent), engine::Text::Verbatim(std::to_string(percent) + "%"),
            static_cast<int>(i), static_cast<int>(scales.size()), rows::RowY(2));
        // The percentage is captured by value, so each button keeps its own.
        page->scaleButtons[i]->onClick.Add(page, [page, percent] { page->ChooseRenderScale(percent); });
    }
    rows::Hint(panel, "ScaleHint", engine::tr(kRenderScaleHint), rows::RowY(2));
    // Fills the fullscreen hint and the size label, which were created empty.
    page->Refresh();
    return page;
}

void DisplaySettingsPage::ToggleFullscreen() {
    engine::WindowSettings::SetFullscreen(!engine::WindowSettings::fullscreen());
    Refresh();
}

void DisplaySettingsPage::ChooseRenderScale(int percent) {
    // Pressing the value in force still counts if it was never chosen: with 100 % merely as the
    // default, the first press on 100 stores it and a second one changes nothing.
    if (engine::RenderScale::percent() != percent || !engine::RenderScale::chosen()) {
        engine::RenderScale::Choose(percent);
        engine::Log::Info("3D resolution set to " + std::to_string(percent) + " %");
    }
    Refresh();
}

void DisplaySettingsPage::Refresh() {
    // Stored first, so that the widgets below and the comparison in Update use the same values.
    shownFullscreen_ = engine::WindowSettings::fullscreen();
    shownSize_ = {engine::Input::screenWidth(), engine::Input::screenHeight()};
    fullscreen.Show(shownFullscreen_);
    // The hint names the key bound at this moment, so the binding is read on each refresh.
    UITools::ChangeText(
        fullscreenHint,
        engine::tr(kFullscreenHint)
            .arg(engine::KeyBindings::DisplayName(engine::KeyBindings::Key(engine::KeyAction::Fullscreen))));
    for (std::size_t i = 0; i < scaleButtons.size(); ++i)
        rows::Light(scaleButtons[i], engine::RenderScale::kChoices[i] == engine::RenderScale::percent());
    // In fullscreen a fixed text replaces the size; a window of 1280 by 720 reads "1280 × 720".
    UITools::ChangeText(sizeLabel, shownFullscreen_
                                       ? engine::tr(kWhileFullscreen)
                                       : engine::Text::Verbatim(std::to_string(shownSize_.x) + " × " +
                                                                std::to_string(shownSize_.y)));
}

void DisplaySettingsPage::Update() {
    // Comparing with the last drawn values each frame avoids rewriting the labels when nothing has
    // changed.
    if (shownFullscreen_ != engine::WindowSettings::fullscreen() ||
        shownSize_ != glm::ivec2(engine::Input::screenWidth(), engine::Input::screenHeight()))
        Refresh();
}
