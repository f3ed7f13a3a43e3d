#pragma once
// The 画面 section of the game settings: fullscreen (stored and switched at once, as the
// fullscreen key does) and the window's size, which the window keeps from run to run.
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "ui/SettingsRows.h"

class DisplaySettingsPage : public engine::Component {
public:
    static inline const std::string kTab = "画面";
    static inline const std::string kFullscreen = "全屏";
    static inline const std::string kFullscreenHint = "{1} 或 Alt+Enter 也可切换";
    static inline const std::string kWindowSize = "窗口大小";
    static inline const std::string kWindowSizeHint = "拖动窗口的边缘调整大小，下次启动时保持";
    static inline const std::string kWhileFullscreen = "全屏";

    settings_rows::Toggle fullscreen;
    engine::ui2d::Label* fullscreenHint = nullptr;
    engine::ui2d::Label* sizeLabel = nullptr;

    static DisplaySettingsPage* Create(engine::Component* screen);

    void ToggleFullscreen();
    void Refresh();
    void OnEnable() override { Refresh(); }
    // The window may change under the page (F11, a drag of its edge).
    void Update() override;

private:
    bool shownFullscreen_ = false;
    glm::ivec2 shownSize_{0};
};
