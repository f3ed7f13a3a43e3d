#pragma once
// How matches play and how the game speaks, as opposed to who plays it: its language
// (ui/LanguageRow.h), the automatic slow-motion replay after a long rally, how split screen lays
// out its two halves, when the swipe cue shows, whether the desktop shows the phone build's
// sample ads, and the resolution the 3D view is drawn at. A small modal dialog over the settings
// screen; each press is stored at once (the preference store keeps it), so there is nothing to
// confirm and "关闭" only closes.
//
// PlayerSettingsLayer makes it beside its own screen and opens it with its "游戏设置" button.
#include <array>
#include <string>

#include "match/GameMatchController.h"
#include "match/SwipeCue.h"
#include "ui/widgets/UILayer.h"

namespace engine::ui2d {
class Button;
class Label;
class Sprite;
}  // namespace engine::ui2d
class UITabButton;

class GameSettingsDialog : public UILayer {
public:
    static inline const engine::Text kTitle = engine::tr("游戏设置");
    static inline const engine::Text kAutomaticReplay = engine::tr("自动回放");
    static inline const engine::Text kOn = engine::tr("开");
    static inline const engine::Text kOff = engine::tr("关");
    static inline const engine::Text kReplayHint =
        engine::tr("12 板以上或本场最长的回合后慢放，每 4 分最多一次");
    static inline const engine::Text kSplitScreenLayout = engine::tr("双人同屏布局");
    static inline const engine::Text kDesktop = engine::tr("桌面");
    static inline const engine::Text kTablet = engine::tr("平板");
    static inline const engine::Text kLayoutHint =
        engine::tr("桌面：左右并排；平板：两半各朝一端，供平放的平板对坐使用");
    static inline const engine::Text kSwipeCue = engine::tr("挥拍提示");
    static inline const engine::Text kCueNewcomer = engine::tr("新手");
    static inline const engine::Text kCueAlways = engine::tr("总是");
    static inline const engine::Text kCueOff = engine::tr("关");
    static inline const engine::Text kCueHint = engine::tr("来球上的圆环收紧时挥拍；新手：教程和前两组对手");
    static inline const engine::Text kSampleAds = engine::tr("示例广告");
    static inline const engine::Text kAdsHint =
        engine::tr("桌面版默认无广告；打开后像手机版一样显示示例广告");
    static inline const engine::Text kRenderScale = engine::tr("3D 画面精度");
    static inline const engine::Text kRenderScaleHint =
        engine::tr("较低的精度让较慢的电脑更流畅，文字和按钮始终清晰");
    static inline const engine::Text kClose = engine::tr("关闭");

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
    // 100 %, 75 % and 50 %, in the order of engine::RenderScale::kChoices.
    std::array<UITabButton*, 3> scaleButtons{};
    engine::ui2d::Button* closeButton = nullptr;

    // The dialog, hidden, over the whole of its parent (a canvas or a screen).
    static GameSettingsDialog* Create(engine::Component* parent);

    // Pushed as a modal screen: the back key closes it like "关闭".
    void Open();
    void Close();
    void ToggleAutomaticReplay();
    void ChooseLayout(GameMatchController::SplitScreenLayout layout);
    void ChooseSwipeCue(swipe_cue::Mode mode);
    void ToggleSampleAds();
    void ChooseRenderScale(int percent);
    // The rows as the preferences stand.
    void Refresh();

    void OnEnter() override;
};
