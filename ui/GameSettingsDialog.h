#pragma once
// How the game plays, looks, sounds and speaks, as opposed to who plays it: a screen over the
// player settings with five sections, chosen on its left, each a page of rows that fits any
// window (ui/SettingsRows.h):
//   游戏  the automatic slow-motion replay after a long rally, how split screen lays out its two
//         halves, when the swipe cue shows, whether the desktop shows the phone build's sample ads;
//   画面  fullscreen and the window (ui/DisplaySettingsPage.h);
//   声音  the mute and the volumes (ui/SoundSettingsPage.h);
//   按键  the keyboard player's keys (ui/KeyBindingPage.h);
//   语言  the language (ui/LanguageRow.h).
// Each press is stored at once (the preference store keeps it), so there is nothing to confirm
// and "关闭" only closes. It opens on the 游戏 section.
//
// PlayerSettingsLayer makes it beside its own screen and opens it with its "游戏设置" button.
#include <string>

#include "match/GameMatchController.h"
#include "match/SwipeCue.h"
#include "ui/SettingsRows.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui2d
class DisplaySettingsPage;
class KeyBindingPage;
class LanguageRow;
class SoundSettingsPage;
class UITabButton;
class UITabController;

class GameSettingsDialog : public UILayer {
public:
    static inline const std::string kTitle = "游戏设置";
    static inline const std::string kGameTab = "游戏";
    static inline const std::string kLanguageTab = "语言";
    static inline const std::string kAutomaticReplay = "自动回放";
    static inline const std::string kOn = settings_rows::kOn;
    static inline const std::string kOff = settings_rows::kOff;
    static inline const std::string kReplayHint = "12 板以上或本场最长的回合后慢放，每 4 分最多一次";
    static inline const std::string kSplitScreenLayout = "双人同屏布局";
    static inline const std::string kDesktop = "桌面";
    static inline const std::string kTablet = "平板";
    static inline const std::string kLayoutHint = "桌面：左右并排；平板：两半各朝一端，供平放的平板对坐使用";
    static inline const std::string kSwipeCue = "挥拍提示";
    static inline const std::string kCueNewcomer = "新手";
    static inline const std::string kCueAlways = "总是";
    static inline const std::string kCueOff = "关";
    static inline const std::string kCueHint = "来球上的圆环收紧时挥拍；新手：教程和前两组对手";
    static inline const std::string kSampleAds = "示例广告";
    static inline const std::string kAdsHint = "桌面版默认无广告；打开后像手机版一样显示示例广告";
    static inline const std::string kClose = "关闭";

    engine::ui2d::Button* replayToggle = nullptr;
    engine::ui2d::Sprite* replaySprite = nullptr;
    engine::ui2d::Label* replayLabel = nullptr;
    UITabButton* desktopButton = nullptr;
    UITabButton* tabletButton = nullptr;
    UITabButton* cueNewcomerButton = nullptr;
    UITabButton* cueAlwaysButton = nullptr;
    UITabButton* cueOffButton = nullptr;
    engine::ui2d::Button* adsToggle = nullptr;
    engine::ui2d::Sprite* adsSprite = nullptr;
    engine::ui2d::Label* adsLabel = nullptr;
    engine::ui2d::Button* closeButton = nullptr;

    // The sections: their tabs (in the order above) and pages.
    UITabController* sections = nullptr;
    UITabButton* gameTab = nullptr;
    UITabButton* displayTab = nullptr;
    UITabButton* soundTab = nullptr;
    UITabButton* keysTab = nullptr;
    UITabButton* languageTab = nullptr;
    DisplaySettingsPage* display = nullptr;
    SoundSettingsPage* sound = nullptr;
    KeyBindingPage* keys = nullptr;
    LanguageRow* language = nullptr;

    // The screen, hidden, over the whole of its parent (a canvas or a screen).
    static GameSettingsDialog* Create(engine::Component* parent);

    // Pushed as a modal screen: the back key closes it like "关闭".
    void Open();
    void Close();
    void ShowSection(UITabButton* tab);
    void ToggleAutomaticReplay();
    void ChooseLayout(GameMatchController::SplitScreenLayout layout);
    void ChooseSwipeCue(swipe_cue::Mode mode);
    void ToggleSampleAds();
    // The 游戏 rows as the preferences stand.
    void Refresh();

    void OnEnter() override;
    void OnLeave() override;
};
