/*
 * Builds a modal question box and turns a button press or the back key into one bool for a
 * callback. The public show calls set button captions and pass visibility flags to Show, which
 * stores the callback and pushes the dialog on the NavigationManager stack. OnOk and OnCancel both
 * go through Answer, which hands over true or false. When a callback is set, Answer leaves closing
 * to it, as the one in ShowRate shows. The dialog that awoke last is the one instance() returns,
 * until it is destroyed.
 */
#include "ui/widgets/UIDialog.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "ui/widgets/NavigationManager.h"
#include "ui/widgets/PublisherServices.h"
#include "ui/widgets/UITools.h"

namespace {
UIDialog*& CurrentDialog() {
    static UIDialog* dialog = nullptr;
    return dialog;
}

void Close() {
    if (NavigationManager* manager = NavigationManager::instance()) manager->Pop(true);
}

// Returns the caption label and hands the button's object back through the reference: captions are
// set on the label, while Show switches the whole object on and off.
engine::ui2d::Label* MakeButton(engine::Component* parent, const std::string& name, glm::vec2 position,
                                engine::GameObject*& object) {
    auto* panel = engine::ui2d::CreateWidget<engine::ui2d::Panel>(parent, name);
    panel->size = {220.0f, 70.0f};
    panel->SetPosition(position);
    panel->color = {0.2f, 0.45f, 0.8f, 1.0f};
    panel->drawBackground = true;
    UITools::TintButton(panel->gameObject().AddComponent<engine::ui2d::Button>(), panel->color);
    object = &panel->gameObject();
    engine::ui2d::Label* label = engine::ui2d::Label::Create(panel, "", 30.0f);
    label->size = panel->size;
    label->shrinkToFit = true;
    return label;
}
}  // namespace

const std::array<engine::Text, 4> UIDialog::rateTexts = {
    engine::tr("如果你喜欢这款游戏，请给它评分！评分越多，新功能越多！"),
    engine::tr("为这款游戏评分，就是在帮助我们不断加入新内容，让它变得更好！"),
    engine::tr("喜欢这款游戏吗？给个评分支持一下吧！"),
    engine::tr("希望你喜欢这款游戏！请评分支持我们！"),
};

UIDialog* UIDialog::instance() {
    UIDialog* d = CurrentDialog();
    return d && !d->destroyed() ? d : nullptr;
}

void UIDialog::Awake() {
    CurrentDialog() = this;
    WireButtons();
}

void UIDialog::OnDestroy() {
    if (CurrentDialog() == this) CurrentDialog() = nullptr;
}

UIDialog* UIDialog::Create(engine::Component* parent) {
    // The root is a dimmed backdrop over the whole screen: it takes every press that misses the
    // dialog, so nothing behind a question can be pressed while it is asked.
    engine::ui2d::Panel* root = MakeModalBackdrop(parent, "UIDialog");
    // The texts and buttons sit beside the panel, over it (both are centred on the screen), so
    // they keep their places as the dialog's direct children.
    UITools::MakePanel(root, "Panel", {760.0f, 420.0f}, kDialogColour);
    engine::ui2d::Panel* panel = root;
    auto* dialog = root->gameObject().AddComponent<UIDialog>();
    dialog->headerLabel = engine::ui2d::Label::Create(panel, "", 40.0f, {0.0f, 150.0f});
    dialog->headerLabel->size = {700.0f, 64.0f};
    dialog->headerLabel->shrinkToFit = true;
    dialog->textLabel = engine::ui2d::Label::Create(panel, "", 30.0f, {0.0f, 40.0f});
    dialog->textLabel->size = {700.0f, 160.0f};
    dialog->textLabel->wrap = true;
    dialog->textLabel->shrinkToFit = true;
    // Yes and sign-in share one position, which works because no caller of Show turns both on.
    dialog->yesLabel = MakeButton(panel, "Yes", {-140.0f, -140.0f}, dialog->yesObject);
    dialog->noLabel = MakeButton(panel, "No", {140.0f, -140.0f}, dialog->noObject);
    dialog->okLabel = MakeButton(panel, "Ok", {0.0f, -140.0f}, dialog->okObject);
    engine::GameObject* signIn = nullptr;
    UITools::ChangeText(MakeButton(panel, "SignIn", {-140.0f, -140.0f}, signIn), engine::tr("登录"));
    dialog->signInObject = signIn;
    // Needed although Awake wires too: if Awake runs while the component is being added, yesObject
    // is still null and WireButtons returns without marking itself done.
    dialog->WireButtons();
    root->gameObject().SetActive(false);
    return dialog;
}

engine::ui2d::Panel* UIDialog::MakeModalBackdrop(engine::Component* parent, const std::string& name) {
    engine::ui2d::Panel* root = UITools::MakePanel(parent, name, glm::vec2(0.0f), kBackdropColour);
    root->SetAnchor(engine::ui2d::Anchor::Stretch);
    root->size = glm::vec2(0.0f);
    root->depth = 100;
    root->raycastTarget = true;
    // Nothing here hides the root; Create does that itself once the dialog is complete.
    return root;
}

void UIDialog::WireButtons() {
    // The flag keeps a second call from adding the handlers again, which would answer twice per
    // press. A missing yesObject leaves it unset, so a later call, such as the one in Show, can
    // still wire a dialog whose fields are filled in after Awake.
    if (wired_ || !yesObject) return;
    wired_ = true;
    auto wire = [this](engine::GameObject* object, bool ok) {
        if (!object) return;
        if (auto* button = object->GetComponent<engine::ui2d::Button>())
            button->onClick.Add(this, [this, ok] { ok ? OnOk() : OnCancel(); });
    };
    wire(yesObject, true);
    wire(okObject, true);
    wire(signInObject, true);
    wire(noObject, false);
}

engine::GameObject* UIDialog::stackObject() {
    return dialogObject ? dialogObject : &gameObject();
}

void UIDialog::CloseIfOnTop() {
    // Forced, so a dialog that is the only entry is popped instead of loading the main scene.
    if (NavigationManager* manager = NavigationManager::instance()) manager->PopIfTop(stackObject(), true);
}

void UIDialog::Show(bool yes, bool no, bool ok, bool signIn, const engine::Text& header,
                    const engine::Text& text, std::function<void(bool)> onCompleteDialog) {
    WireButtons();
    if (yesObject) yesObject->SetActive(yes);
    if (noObject) noObject->SetActive(no);
    if (okObject) okObject->SetActive(ok);
    if (signInObject) signInObject->SetActive(signIn);
    UITools::ChangeText(headerLabel, header);
    UITools::ChangeText(textLabel, text);
    // A question still waiting is dropped here: its callback is replaced without being called.
    onDialogComplete = std::move(onCompleteDialog);
    shownFrame_ = engine::Time::frameCount();
    engine::GameObject* object = stackObject();
    if (NavigationManager* manager = NavigationManager::instance()) {
        // If the dialog is already on top, Push returns early, so a follow-up question just
        // changes the texts and buttons in place.
        manager->PushModal(object);
    } else {
        engine::Log::Warning("Dialog shown without a navigation manager: " + header.str());
        object->SetActive(true);
    }
}

void UIDialog::Update() {
    // The back key answers as the way out of the question does: "no" where there is one, else the
    // only button. Not in the frame that showed the dialog: that back key may have asked for it.
    if (!engine::Input::backKeyDown() || engine::Time::frameCount() == shownFrame_) return;
    NavigationManager* manager = NavigationManager::instance();
    // Only the top screen may answer, so a dialog covered by another modal ignores the key.
    // Without a manager the key does nothing.
    if (!manager || manager->TopLayer() != stackObject()) return;
    // Swallowed before answering, because the answer may pop the dialog and enter a UILayer below,
    // which could otherwise take the same press as its own.
    engine::Input::Swallow("escape");
    engine::Input::SwallowPad(engine::PadButton::B);
    // After ShowYesNo or ShowSignIn the callback gets false here; after ShowOk, which hides the no
    // button, it gets true.
    if (noObject && noObject->activeSelf())
        OnCancel();
    else
        OnOk();
}

void UIDialog::ShowYesNo(const engine::Text& header, const engine::Text& text, const engine::Text& yes,
                         const engine::Text& no, std::function<void(bool)> onCompleteDialog) {
    UITools::ChangeText(yesLabel, yes);
    UITools::ChangeText(noLabel, no);
    Show(true, true, false, false, header, text, std::move(onCompleteDialog));
}

void UIDialog::ShowOk(const engine::Text& header, const engine::Text& text, const engine::Text& ok,
                      std::function<void(bool)> onCompleteDialog) {
    UITools::ChangeText(okLabel, ok);
    Show(false, false, true, false, header, text, std::move(onCompleteDialog));
}

void UIDialog::ShowSignIn(const engine::Text& header, const engine::Text& text, const engine::Text& no,
                          std::function<void(bool)> onCompleteDialog) {
    UITools::ChangeText(noLabel, no);
    Show(false, true, false, true, header, text, std::move(onCompleteDialog));
}

void UIDialog::ShowRate(std::function<void(bool)> onCompleteDialog) {
    // The upper bound goes with the number of rateTexts; change them together.
    const engine::Text& text = rateTexts[static_cast<std::size_t>(engine::Random::Range(0, 4))];
    ShowYesNo(kRateHeader, text, engine::tr("评分"), engine::tr("稍后"),
              [this, cb = std::move(onCompleteDialog)](bool yes) {
                  if (yes) PublisherServices::ShowRateApp(rateProvider);
                  // Closed before cb runs: if cb asks another question, that reuses this same
                  // dialog, and closing afterwards would take the new question away.
                  Close();
                  if (cb) cb(yes);
              });
}

// Both answers forget the callback before calling it, so a second press (a double tap, or a
// press in the frame before the dialog closes) cannot answer the same question twice.
void UIDialog::Answer(bool value) {
    if (!onDialogComplete) {
        Close();
        return;
    }
    // Held in a local so that the running function stays alive if it calls Show, which assigns
    // onDialogComplete anew.
    std::function<void(bool)> cb = std::move(onDialogComplete);
    onDialogComplete = nullptr;
    cb(value);
}

void UIDialog::OnOk() {
    Answer(true);
}
void UIDialog::OnCancel() {
    Answer(false);
}
