#include "ui/KeyBindingPage.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui2d/Button.h"
#include "engine/ui2d/Label.h"
#include "engine/ui2d/Panel.h"
#include "ui/MenuWidgets.h"
#include "ui/SettingsRows.h"
#include "ui/widgets/UITools.h"

using engine::KeyAction;
using engine::KeyBindings;
namespace rows = settings_rows;

namespace {
// Two columns: the match's keys on the left, the rest on the right.
constexpr int kLeftRows = 5;
constexpr float kTopY = 215.0f, kStep = 75.0f;
constexpr float kColumnX[2] = {-300.0f, 140.0f};
constexpr glm::vec2 kCaption{220.0f, 56.0f};
constexpr glm::vec2 kKey{150.0f, 56.0f};
constexpr float kKeyOffset = 205.0f;
constexpr float kStatusY = -155.0f, kResetY = -215.0f, kPadNoteY = -260.0f;
}  // namespace

engine::Text KeyBindingPage::ActionName(KeyAction action) {
    switch (action) {
        case KeyAction::Swipe:
            return engine::tr("挥拍 / 发球");
        case KeyAction::AimUp:
            return engine::tr("瞄准 上");
        case KeyAction::AimDown:
            return engine::tr("瞄准 下");
        case KeyAction::AimLeft:
            return engine::tr("瞄准 左");
        case KeyAction::AimRight:
            return engine::tr("瞄准 右");
        case KeyAction::Pause:
            return engine::trc("KeyBinding", "暂停");
        case KeyAction::Replay:
            return engine::tr("回放");
        case KeyAction::Readout:
            return engine::tr("帧时间显示");
        default:
            return engine::tr("全屏");
    }
}

KeyBindingPage* KeyBindingPage::Create(engine::Component* screen) {
    engine::ui2d::Panel* panel = rows::MakePage(screen, "KeysPage");
    auto* page = panel->gameObject().AddComponent<KeyBindingPage>();
    int index = 0;
    for (KeyAction action : KeyBindings::All()) {
        const int column = index < kLeftRows ? 0 : 1;
        const float y = kTopY - kStep * static_cast<float>(column == 0 ? index : index - kLeftRows);
        const std::string id(KeyBindings::Id(action));
        engine::ui2d::Label* caption = menu_widgets::MakeLabel(panel, "Caption-" + id, ActionName(action),
                                                               28.0f, {kColumnX[column], y}, kCaption);
        caption->align = engine::ui2d::TextAlign::Right;
        menu_widgets::PictureButton key = menu_widgets::MakePictureButton(
            panel, "Key-" + id, "", menu_widgets::kYellowButton, kKey, 28.0f,
            {kColumnX[column] + kKeyOffset, y}, [page, action] { page->Listen(action); });
        page->rows[static_cast<std::size_t>(index)] = {action, key.button, key.label};
        ++index;
    }
    page->status = menu_widgets::MakeLabel(panel, "Status", "", 26.0f, {0.0f, kStatusY},
                                           {rows::kPageSize.x - 40.0f, 36.0f});
    page->resetButton = menu_widgets::MakePictureButton(panel, "ResetKeys", engine::tr(kReset),
                                                        menu_widgets::kGreenButton, {240.0f, 60.0f}, 28.0f,
                                                        {0.0f, kResetY}, [page] { page->ResetToDefaults(); })
                            .button;
    rows::Hint(panel, "PadNote", engine::tr(kPadNote), kPadNoteY + rows::kHintDrop);
    page->Refresh();
    return page;
}

void KeyBindingPage::Listen(KeyAction action) {
    if (listening_ == action) {
        StopListening();
        UITools::ChangeText(status, "");
        return;
    }
    listening_ = action;
    engine::Input::CaptureNextKey(true);
    UITools::ChangeText(
        status, engine::tr(action == KeyAction::Pause ? kWaitingPause : kWaiting).arg(ActionName(action)));
    Refresh();
}

void KeyBindingPage::StopListening() {
    if (!listening()) return;
    listening_ = KeyAction::Count;
    engine::Input::CaptureNextKey(false);
    Refresh();
}

void KeyBindingPage::Take(const std::string& key) {
    const KeyAction action = listening_;
    listening_ = KeyAction::Count;
    if (key == KeyBindings::kBackKey && action != KeyAction::Pause) {
        UITools::ChangeText(status, "");
        Refresh();
        return;
    }
    const KeyBindings::Outcome o = KeyBindings::Bind(action, key);
    if (o.result == KeyBindings::Result::Taken) {
        UITools::ChangeText(status,
                            engine::tr(kTaken).arg(KeyBindings::DisplayName(key)).arg(ActionName(o.other)));
    } else if (o.result == KeyBindings::Result::Bound || o.result == KeyBindings::Result::Unchanged) {
        UITools::ChangeText(status,
                            engine::tr(kBound).arg(ActionName(action)).arg(KeyBindings::DisplayName(key)));
    } else {
        engine::Log::Warning("[input] The key '" + key + "' cannot be bound");
        UITools::ChangeText(status, "");
    }
    Refresh();
}

void KeyBindingPage::ResetToDefaults() {
    StopListening();
    KeyBindings::ResetToDefaults();
    UITools::ChangeText(status, engine::tr(kResetDone));
    Refresh();
}

void KeyBindingPage::Refresh() {
    for (const Row& row : rows) {
        if (!row.key) continue;
        UITools::ChangeText(row.key, row.action == listening_
                                         ? engine::Text::Verbatim(kPressKey)
                                         : KeyBindings::DisplayName(KeyBindings::Key(row.action)));
    }
}

void KeyBindingPage::OnEnable() {
    UITools::ChangeText(status, "");
    Refresh();
}

void KeyBindingPage::Update() {
    if (!listening()) return;
    if (std::optional<std::string> key = engine::Input::TakeCapturedKey()) Take(*key);
}
