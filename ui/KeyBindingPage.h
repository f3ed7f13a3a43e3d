#pragma once
// The 按键 section of the game settings: the keyboard player's key for each action, changed by
// pressing the action's button and then the new key. A key another action holds is refused and
// says which; Escape gives up the change (it is the back key; only the pause may have it, and
// there it is taken). "恢复默认" puts every key back. The controller's buttons are fixed and
// named under the keys.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/KeyBindings.h"

namespace engine::ui2d {
class Button;
class Label;
}  // namespace engine::ui2d

class KeyBindingPage : public engine::Component {
public:
    static inline const std::string kTab = "按键";
    static inline const std::string kWaiting = "按下“{1}”的新按键（Esc 取消）";
    static inline const std::string kWaitingPause = "按下“{1}”的新按键";
    static inline const std::string kTaken = "{1} 已用于“{2}”，请换一个键";
    static inline const std::string kBound = "“{1}”：{2}";
    static inline const std::string kReset = "恢复默认";
    static inline const std::string kResetDone = "所有按键已恢复默认";
    static inline const std::string kPadNote = "手柄：A 挥拍和发球，摇杆或方向键瞄准，Start 暂停，B 返回";
    static inline const std::string kPressKey = "…";

    struct Row {
        engine::KeyAction action = engine::KeyAction::Swipe;
        engine::ui2d::Button* button = nullptr;
        engine::ui2d::Label* key = nullptr;
    };
    std::array<Row, engine::KeyBindings::kActions> rows{};
    engine::ui2d::Label* status = nullptr;
    engine::ui2d::Button* resetButton = nullptr;

    // An action's name on the page ("挥拍 / 发球").
    static engine::Text ActionName(engine::KeyAction action);
    static KeyBindingPage* Create(engine::Component* screen);

    // Waits for the next key for this action (a second press of its button gives up).
    void Listen(engine::KeyAction action);
    void StopListening();
    bool listening() const { return listening_ != engine::KeyAction::Count; }
    void ResetToDefaults();
    void Refresh();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void Take(const std::string& key);
    engine::KeyAction listening_ = engine::KeyAction::Count;
};
