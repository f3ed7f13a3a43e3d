#pragma once
// The account row of the player settings screen: whether this computer's account is its own or
// shared with others of the player's, "在另一台电脑上继续" for a one-time code to type on the
// other computer, and "输入代码" to type one made on another computer here (this computer then
// uses that account, and the cloud sync merges both computers' saves).
//
// The code is the one thing shown; the account's token never is. Without the game's server the
// row says the saves stay here and its buttons answer with the same; nothing waits on it.
//
// The screen makes it with AccountRow::Create(screen, y); the row refreshes itself when shown.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Text.h"

namespace engine::ui2d {
class Button;
class Label;
class Panel;
class TextField;
}  // namespace engine::ui2d

class AccountRow : public engine::Component {
public:
    static inline const std::string kCaption = "账号";
    static inline const std::string kOffline = "离线：存档留在这台电脑上";
    static inline const std::string kConnecting = "正在连接游戏服务器…";
    static inline const std::string kOwn = "已连接游戏服务器：存档只在这台电脑";
    static inline const std::string kShared = "已连接：{1} 台电脑共用存档";  // {1}: the account's computers
    static inline const std::string kNeedsCode = "请输入另一台电脑上的代码";
    static inline const std::string kContinueElsewhere = "在另一台电脑上继续";
    static inline const std::string kEnterCode = "输入代码";
    static inline const std::string kLink = "连接";
    static inline const std::string kCancel = "取消";
    // {1}: the code, {2}: its minutes
    static inline const std::string kCodeShown = "代码：{1}（{2} 分钟内有效）";
    static inline const std::string kLinked = "已连接：两台电脑的存档已合并";
    static inline const std::string kBadCode = "代码不对或已过期";
    static inline const std::string kTooManyTries = "尝试次数太多，请稍后再试";
    static inline const std::string kNoAnswer = "无法连接游戏服务器";
    // What the field takes: the code's eight characters, a dash and a few blanks.
    static constexpr int kMaxCodeLength = 12;

    engine::ui2d::Label* statusLabel = nullptr;
    engine::ui2d::Button* continueButton = nullptr;
    engine::ui2d::Button* enterCodeButton = nullptr;
    // Shown in place of the two buttons while a code is typed.
    engine::ui2d::Panel* codeEntry = nullptr;
    engine::ui2d::TextField* codeField = nullptr;
    engine::ui2d::Button* linkButton = nullptr;
    engine::ui2d::Button* cancelButton = nullptr;

    static AccountRow* Create(engine::Component* screen, float y);
    ~AccountRow() override;

    void RequestCode();
    void StartEntering();
    void SubmitCode();
    void CancelEntering();
    // The status as the account stands (kept while a code or an answer is being shown).
    void Refresh();
    const std::string& status() const;
    bool entering() const { return entering_; }

    void OnEnable() override;
    void Update() override;

private:
    void Say(const engine::Text& text);
    void ShowEntry(bool entering);
    engine::Text AccountStatus() const;
    // A message that stays until the row is shown again (a code, an answer).
    bool holding_ = false;
    bool entering_ = false;
    bool busy_ = false;
    int lastState_ = -1;
    int lastDevices_ = -1;
    // The answers of calls under way may come after the screen is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
