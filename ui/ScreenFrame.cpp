/*
 * Builds the parts the full screens have in common, with the same colours and margins each time. A
 * screen starts with a hidden, stretched panel; the title, back button and tab buttons are then
 * made as its children. The functions keep no state: the caller gets a pointer and may go on
 * adjusting the widget.
 */
#include "ui/ScreenFrame.h"

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Layouts.h"
#include "engine/ui2d/Panel.h"
#include "ui/UITabController.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UITools.h"

namespace screen_frame {

using engine::ui2d::Anchor;

engine::ui2d::Panel* MakeScreenPanel(engine::Component* parent, const std::string& name) {
    engine::ui2d::Panel* panel = UITools::MakePanel(parent, name, glm::vec2(0.0f), kScreenColour);
    panel->SetAnchor(Anchor::Stretch);
    // Zero together with the stretch anchor makes the panel fill its parent.
    panel->size = glm::vec2(0.0f);
    // Presses on the empty parts of the screen stop here instead of reaching a screen below.
    panel->raycastTarget = true;
    // Stays hidden until something activates it, so a screen can be built long before it is
    // needed.
    panel->gameObject().SetActive(false);
    return panel;
}

engine::ui2d::Label* MakeTitle(engine::ui2d::Panel* screen, const engine::Text& text) {
    engine::ui2d::Label* title =
        engine::ui2d::MakeText(screen, "Title", 48.0f, Anchor::Top, {0.0f, -20.0f}, {520.0f, 64.0f});
    title->SetText(text);
    title->shrinkToFit = true;
    return title;
}

engine::ui2d::Button* MakeButton(engine::Component* parent, const std::string& name, const engine::Text& text,
                                 glm::vec2 size, float fontSize, glm::vec2 position,
                                 std::function<void()> onClick) {
    engine::ui2d::Button* button =
        UITools::MakeTextButton(parent, name, text, size, fontSize, position, std::move(onClick));
    // Leaves 6 units free on each side: a 160 by 64 button gets a 148 by 52 label.
    if (auto* label = button->gameObject().GetComponentInChildren<engine::ui2d::Label>())
        label->size = size - glm::vec2(12.0f);
    return button;
}

engine::ui2d::Button* MakeBackButton(engine::ui2d::Panel* screen, const engine::Text& text) {
    engine::ui2d::Button* button =
        MakeButton(screen, "Back", text, {160.0f, 64.0f}, 32.0f, glm::vec2(0.0f), [] {
            // The manager is looked up at the press, not when the button is built, so a screen may
            // be made first; without a manager the press does nothing.
            if (NavigationManager* manager = NavigationManager::instance()) manager->Pop(false);
        });
    auto* panel = button->gameObject().GetComponent<engine::ui2d::Panel>();
    // Replaces the centre position passed above with a fixed corner, 20 units in from the left and
    // the top.
    panel->SetAnchor(Anchor::TopLeft, {20.0f, -20.0f});
    // The back key does its work; the keyboard's focus starts on the screen's own controls.
    button->focusLast = true;
    return button;
}

UITabButton* MakeTabButton(engine::Component* parent, const std::string& name, const engine::Text& text,
                           glm::vec2 size, glm::vec2 position) {
    engine::ui2d::Panel* panel = UITools::MakePanel(parent, name, size, {1.0f, 1.0f, 1.0f, 1.0f});
    panel->SetPosition(position);
    engine::ui2d::Label* label = engine::ui2d::Label::Create(panel, text, 30.0f);
    // A 200 by 60 tab leaves 190 by 50 for its text, which shrinks if it is longer.
    label->size = size - glm::vec2(10.0f);
    label->shrinkToFit = true;
    label->color = {0.08f, 0.1f, 0.16f, 1.0f};
    auto* tab = panel->gameObject().AddComponent<UITabButton>();
    tab->activeColor = {1.0f, 0.85f, 0.35f, 1.0f};
    tab->tabDisabledColor = {0.55f, 0.6f, 0.7f, 1.0f};
    return tab;
}

}  // namespace screen_frame
