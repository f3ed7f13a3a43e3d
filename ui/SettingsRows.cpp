/*
 * Lays out the controls of a settings page and shows their values. A section makes its page first,
 * then puts a caption, a control and perhaps a hint on it, passing the same y for one row. The
 * controls hold no setting themselves: a press only runs the caller's callback, and the caller
 * must then call Show or Light with the new value.
 */
#include "ui/SettingsRows.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenFrame.h"
#include "ui/UITabController.h"
#include "ui/widgets/UITools.h"

namespace settings_rows {
namespace {
constexpr glm::vec4 kHintColour{0.7f, 0.75f, 0.85f, 1.0f};
constexpr glm::vec2 kStepButton{64.0f, 64.0f};
// The 320 wide control less two 64 wide step buttons leaves 192, so a bar of 172 keeps a gap of 10
// on either side.
constexpr glm::vec2 kBar{172.0f, 40.0f};
constexpr glm::vec4 kBarColour{0.12f, 0.15f, 0.22f, 1.0f};
constexpr glm::vec4 kFillColour{0.25f, 0.65f, 0.95f, 1.0f};
// The page sits right of the section tabs and under the title.
constexpr glm::vec2 kPagePosition{150.0f, -40.0f};
}  // namespace

engine::ui2d::Panel* MakePage(engine::Component* screen, const std::string& name) {
    engine::ui2d::Panel* page = UITools::MakePanel(screen, name, kPageSize, glm::vec4(0.0f));
    // The screen's own colour shows through; the page only groups its rows so they can be shown
    // and hidden together.
    page->drawBackground = false;
    page->SetPosition(kPagePosition);
    page->gameObject().SetActive(false);
    return page;
}

engine::ui2d::Label* Caption(engine::Component* page, const std::string& name, const engine::Text& text,
                             float y) {
    engine::ui2d::Label* caption =
        menu_widgets::MakeLabel(page, name, text, 34.0f, {kCaptionX, y}, kCaptionSize);
    caption->align = engine::ui2d::TextAlign::Left;
    return caption;
}

engine::ui2d::Label* Hint(engine::Component* page, const std::string& name, const engine::Text& text,
                          float y) {
    // Sits below the row it belongs to: a row at 215 has its hint at 165. The width leaves 20
    // units free at each edge of the page.
    engine::ui2d::Label* hint =
        menu_widgets::MakeLabel(page, name, text, 22.0f, {0.0f, y - kHintDrop}, {kPageSize.x - 40.0f, 30.0f});
    hint->color = kHintColour;
    return hint;
}

UITabButton* Choice(engine::Component* page, const std::string& name, const engine::Text& text, int index,
                    int count, float y) {
    // The gaps are taken off first and the rest is shared out, so count must be at least 1. Two
    // choices get (320 - 8) / 2 = 156 each.
    const float width =
        (kControlSize.x - kChoiceGap * static_cast<float>(count - 1)) / static_cast<float>(count);
    // Starts at the control's left edge and adds half a width, because positions are centres. With
    // two choices the centres are 220 - 160 + 78 = 138 and 138 + 164 = 302.
    const float x =
        kControlX - kControlSize.x / 2.0f + width / 2.0f + static_cast<float>(index) * (width + kChoiceGap);
    UITabButton* button =
        screen_frame::MakeTabButton(page, name, text, {width, kControlSize.y - 8.0f}, {x, y});
    // Tab buttons take their colours only from SetIsActive; the page lights the stored one.
    button->SetIsActive(false);
    return button;
}

void Light(UITabButton* button, bool active) {
    // Does nothing when the state already fits, so it can be called repeatedly without recolouring
    // the button.
    if (button && button->isActive() != active) button->SetIsActive(active);
}

// Text and picture change together, so both always tell the same state.
void Toggle::Show(bool on) const {
    UITools::ChangeText(label, engine::tr(on ? kOn : kOff));
    UITools::ChangeSprite(sprite, on ? menu_widgets::kGreenButton : menu_widgets::kRedButton);
}

Toggle MakeToggle(engine::Component* page, const std::string& name, float y, std::function<void()> onPress) {
    // Built in the on look; the caller's first Show puts in the stored value.
    menu_widgets::PictureButton b =
        menu_widgets::MakePictureButton(page, name, engine::tr(kOn), menu_widgets::kGreenButton, kControlSize,
                                        32.0f, {kControlX, y}, std::move(onPress));
    return {b.button, b.sprite, b.label};
}

// Takes a fraction from 0 to 1, used directly as the bar's fill. The text is rounded to whole
// percent, so 0.456 reads 46%.
void Volume::Show(float volume) const {
    if (fill) fill->fillAmount = volume;
    if (value)
        UITools::ChangeText(value,
                            engine::Text::Verbatim(std::to_string(std::lround(volume * 100.0f)) + "%"));
}

Volume MakeVolume(engine::Component* page, const std::string& name, float y, std::function<void()> onDown,
                  std::function<void()> onUp) {
    Volume v;
    // Puts the buttons flush with the ends of the control: 160 - 32 = 128 from its centre, so at
    // 92 and 348.
    const float side = kControlSize.x / 2.0f - kStepButton.x / 2.0f;
    v.down = menu_widgets::MakePictureButton(page, name + "Down", engine::Text::Verbatim("−"),
                                             menu_widgets::kYellowButton, kStepButton, 36.0f,
                                             {kControlX - side, y}, std::move(onDown))
                 .button;
    v.up = menu_widgets::MakePictureButton(page, name + "Up", engine::Text::Verbatim("+"),
                                           menu_widgets::kYellowButton, kStepButton, 36.0f,
                                           {kControlX + side, y}, std::move(onUp))
               .button;
    auto* bar = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(page, name + "Bar");
    bar->size = kBar;
    bar->color = kBarColour;
    bar->SetPosition({kControlX, y});
    v.fill = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(bar, "Fill");
    v.fill->SetAnchor(engine::ui2d::Anchor::Stretch);
    // Negative under the stretch anchor: the fill is 6 smaller than the bar each way, which leaves
    // a border of 3.
    v.fill->size = glm::vec2(-6.0f);
    v.fill->color = kFillColour;
    // Made on the bar, not on the fill, so the number stays centred whatever the volume is.
    v.value =
        menu_widgets::MakeLabel(bar, "Value", engine::Text::Verbatim("100%"), 24.0f, glm::vec2(0.0f), kBar);
    v.value->effect = engine::ui2d::TextEffect::Outline;
    return v;
}

}  // namespace settings_rows
