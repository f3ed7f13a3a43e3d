#pragma once
// The player's name and country: a text field (keyboard and the system's input method, so Chinese
// names can be typed) and a centred strip of the 25 flags. "完成" stores both at once in the career
// record, and in the running league season's human member.
//
// Below them, the account row (ui/AccountRow): whether the saves follow the player to other
// computers, and the codes that link them.
//
// "游戏设置" (top right) opens the small dialog of how matches play; it sits over this screen,
// which keeps what was typed meanwhile.
//
// The main menu makes it once with PlayerSettingsLayer::Create(canvas) and pushes its object.
#include <string>
#include <vector>

#include "engine/Text.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Button;
class Label;
class ScrollView;
class Sprite;
class TextField;
class Widget;
}  // namespace engine::ui2d
class AccountRow;
class GameSettingsDialog;

class PlayerSettingsLayer : public UILayer {
public:
    // Characters, Chinese or Latin alike: what the score boards and tables have room for.
    static constexpr int kMaxNameLength = 12;
    static inline const engine::Text kTitle = engine::tr("玩家设置");
    static inline const engine::Text kNameCaption = engine::tr("名字");
    static inline const engine::Text kCountryCaption = engine::tr("战队");
    static inline const engine::Text kDone = engine::tr("完成");
    static inline const engine::Text kGameSettings = engine::tr("游戏设置");
    static inline const engine::Text kEmptyName = engine::tr("名字不能为空，留空将使用“你”");
    static inline const engine::Text kLongName =
        engine::trn("名字最多 {1} 个字", kMaxNameLength).arg(kMaxNameLength);

    struct FlagRow {
        int flag = 0;
        engine::ui2d::Widget* widget = nullptr;
        engine::ui2d::Sprite* picture = nullptr;
        engine::ui2d::Label* label = nullptr;
    };

    engine::ui2d::TextField* nameField = nullptr;
    engine::ui2d::Label* nameLabel = nullptr;
    // Why a name was refused; empty when nothing is wrong.
    engine::ui2d::Label* messageLabel = nullptr;
    engine::ui2d::ScrollView* strip = nullptr;
    engine::ui2d::Widget* content = nullptr;
    engine::ui2d::Button* doneButton = nullptr;
    engine::ui2d::Button* gameSettingsButton = nullptr;
    GameSettingsDialog* gameSettings = nullptr;
    // This computer's account on the game's server and its link codes.
    AccountRow* account = nullptr;
    std::vector<FlagRow> rows;
    int initialFlag = 0;

    static PlayerSettingsLayer* Create(engine::Component* parent);

    // Stores the centred country and the name and closes the screen; an over-long name is refused
    // (the screen stays, with the message) and an empty one is stored as the default name.
    void OnDone();
    void OpenGameSettings();
    // The country whose row is centred, or -1 while none is.
    int CentredFlag() const;
    // In the language of the moment.
    const std::string& message() const;

    void Awake() override;
    void Update() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnEnable() override;

private:
    static std::string FieldName(const std::string& name);
    void BuildRows();
    void OnNameChanged(const std::string& value);
    void SetMessage(const engine::Text& text);
    bool built_ = false;
    bool recentre_ = true;
    // Left for a screen or dialog pushed over it (it stayed on the stack), not popped.
    bool covered_ = false;
};
