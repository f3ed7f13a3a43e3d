/*
 * Makes the common parts of the menu screens and the dialogs they share. The builders create
 * widgets under a given parent and return pointers to them, so callers can adjust or connect them
 * afterwards. The dialog helpers go through the scene's single UIDialog and close it by popping
 * the navigation stack. The shop is reached through a stored function, which the scene must set
 * before anything asks for the shop.
 */
#include "ui/MenuWidgets.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "engine/ui2d/Sprite.h"
#include "progression/profile/PlayerSettings.h"
#include "ui/NavigationButton.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/UIDialog.h"
#include "ui/widgets/UITools.h"

namespace menu_widgets {

using engine::ui2d::Anchor;
using engine::ui2d::Label;
using engine::ui2d::Panel;

Label* MakeLabel(engine::Component* parent, const std::string& name, const engine::Text& text, float fontSize,
                 glm::vec2 position, glm::vec2 size) {
    Label* label = engine::ui2d::CreateWidget<Label>(parent, name);
    label->fontSize = fontSize;
    label->size = size;
    label->SetPosition(position);
    label->SetText(text);
    return label;
}

// The balls text is taken once, while the screen is being built. A screen that stays around must
// call ShowBalls on the returned label when the count changes.
Layer MakeLayer(engine::Component* parent, const std::string& name, const engine::Text& title,
                bool withBack) {
    Layer layer;
    layer.root = UITools::MakePanel(parent, name, glm::vec2(0.0f), kScreenColour);
    layer.root->SetAnchor(Anchor::Stretch);
    layer.root->size = glm::vec2(0.0f);
    // A full screen takes the presses that miss its buttons, so nothing below it reacts.
    layer.root->raycastTarget = true;
    layer.root->gameObject().SetActive(false);

    Panel* header = UITools::MakePanel(layer.root, "Header", {0.0f, 90.0f}, kCardColour);
    // Anchored along the whole top edge, the header takes its width from the screen, so its own
    // width is 0. The pivot at the top makes its 90 units hang down from that edge.
    header->anchorMin = {0.0f, 1.0f};
    header->anchorMax = {1.0f, 1.0f};
    header->pivot = {0.5f, 1.0f};
    layer.title = MakeLabel(header, "Title", title, 44.0f, glm::vec2(0.0f), {560.0f, 70.0f});
    layer.title->shrinkToFit = true;
    layer.balls = MakeLabel(header, "Balls", BallsText(), 32.0f, glm::vec2(0.0f), {220.0f, 60.0f});
    layer.balls->SetAnchor(Anchor::Right, {-20.0f, 0.0f});
    layer.balls->align = engine::ui2d::TextAlign::Right;
    if (withBack) {
        Panel* back = UITools::MakePanel(header, "Back", {150.0f, 64.0f}, UITools::kButtonColour);
        back->SetAnchor(Anchor::Left, {16.0f, 0.0f});
        MakeLabel(back, "Label", engine::tr("返回"), 32.0f, glm::vec2(0.0f), back->size)->shrinkToFit = true;
        auto* button = back->gameObject().AddComponent<NavigationButton>();
        button->navigationType = NavigationType::PopLayer;
        // The back key does its work; the keyboard's focus starts on the screen's own controls.
        button->focusLast = true;
        UITools::TintButton(button, UITools::kButtonColour);
        layer.back = button;
    }
    return layer;
}

PictureButton MakePictureButton(engine::Component* parent, const std::string& name, const engine::Text& text,
                                const std::string& picture, glm::vec2 size, float fontSize,
                                glm::vec2 position, std::function<void()> onClick) {
    PictureButton out;
    out.sprite = engine::ui2d::CreateWidget<engine::ui2d::Sprite>(parent, name);
    out.sprite->type = engine::ui2d::Sprite::Type::Sliced;
    out.sprite->SetSprite(picture);
    out.sprite->size = size;
    out.sprite->SetPosition(position);
    out.label = MakeLabel(out.sprite, "Label", text, fontSize, glm::vec2(0.0f), size);
    out.label->effect = engine::ui2d::TextEffect::Outline;
    out.label->shrinkToFit = true;
    out.button = out.sprite->gameObject().AddComponent<engine::ui2d::Button>();
    // The picture carries the colour; the states only shade it.
    out.button->hoverColor = {1.1f, 1.1f, 1.1f, 1.0f};
    out.button->pressedColor = {0.7f, 0.7f, 0.7f, 1.0f};
    // An empty function is not added, since calling one throws. The button then does nothing until
    // the caller adds a handler through the returned pointer.
    if (onClick) out.button->onClick.Add(std::move(onClick));
    return out;
}

// A null label is ignored. The font size is set again on each call, so a short name that follows a
// long one starts from the full size.
void SetFittedText(Label* label, const engine::Text& text, float maxFontSize) {
    if (!label) return;
    label->SetText(text);
    label->fontSize = maxFontSize;
    label->shrinkToFit = true;
    // Small windows draw glyphs of few pixels, whose rounded advances take relatively more room.
    label->minFontSize = 8.0f;
}

engine::Text BallsText() {
    return engine::tr("球 {1}").arg(PlayerSettings::instance().Model().coins);
}

void ShowBalls(Label* label) {
    UITools::ChangeText(label, BallsText());
}

UIDialog* Dialog(const std::string& what) {
    UIDialog* dialog = UIDialog::instance();
    if (!dialog) engine::Log::Warning("No dialog in this scene for: " + what);
    return dialog;
}

// Pop is not told which layer to remove, so this counts on the dialog being on top of the stack.
// Without a navigation manager it does nothing.
void CloseDialog() {
    if (NavigationManager* manager = NavigationManager::instance()) manager->Pop(true);
}

// Without a dialog in the scene the message is dropped, and the log warning carries its header.
// The callback ignores its argument because OK is the only answer.
void ShowMessage(const engine::Text& header, const engine::Text& text, const engine::Text& ok) {
    if (UIDialog* dialog = Dialog(header.str()))
        dialog->ShowOk(header, text, ok, [](bool) { CloseDialog(); });
}

namespace {
// A static inside the function is created on first use, so the opener can be set during start-up
// whatever the order of static initialisation.
std::function<void()>& ShopOpener() {
    static std::function<void()> open;
    return open;
}
}  // namespace

void SetShopOpener(std::function<void()> open) {
    ShopOpener() = std::move(open);
}

void OpenShopTab() {
    if (auto& open = ShopOpener()) return open();
    engine::Log::Warning("The shop was asked for, but this scene has no shop");
}

void ShowTooFewBalls(const engine::Text& header, const engine::Text& text) {
    UIDialog* dialog = Dialog("too few balls");
    if (!dialog) return;
    dialog->ShowYesNo(header, text, engine::tr("商店"), engine::tr("取消"), [](bool shop) {
        // The dialog must close before the shop opens. In the other order the pop would meet the
        // newly opened shop on top and remove that instead of the dialog. Cancelling only closes
        // the dialog.
        CloseDialog();
        if (shop) OpenShopTab();
    });
}

}  // namespace menu_widgets
