#pragma once
// The 画面 section of the game settings: fullscreen (stored and switched at once, as the
// fullscreen key does), the window's size, which the window keeps from run to run, and the
// resolution the 3D view is drawn at (engine/render/RenderScale.h).
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "ui/SettingsRows.h"

class UITabButton;

class DisplaySettingsPage : public engine::Component {
public:
    static inline const std::string kTab = "画面";
    static inline const std::string kFullscreen = "全屏";
    static inline const std::string kFullscreenHint = "{1} 或 Alt+Enter 也可切换";
    static inline const std::string kWindowSize = "窗口大小";
    static inline const std::string kWindowSizeHint = "拖动窗口的边缘调整大小，下次启动时保持";
    static inline const std::string kWhileFullscreen = "全屏";
    static inline const std::string kRenderScale = "3D 画面精度";
    static inline const std::string kRenderScaleHint = "较低的精度让较慢的电脑更流畅，文字和按钮始终清晰";

    settings_rows::Toggle fullscreen;
    engine::ui2d::Label* fullscreenHint = nullptr;
    engine::ui2d::Label* sizeLabel = nullptr;
    // 100 %, 75 % and 50 %, in the order of engine::RenderScale::kChoices.
    std::array<UITabButton*, 3> scaleButtons{};

    static DisplaySettingsPage* Create(engine::Component* screen);

    void ToggleFullscreen();
    void ChooseRenderScale(int percent);
    void Refresh();
    void OnEnable() override { Refresh(); }
    // The window may change under the page (F11, a drag of its edge).
    void Update() override;

private:
    bool shownFullscreen_ = false;
    glm::ivec2 shownSize_{0};
};
