#pragma once
// How the window shows, as the player left it, and what the display it shows on is like. The
// settings screen and the window's own keys change it here; the window applies it (through the
// handler it installs) and reads it again when it opens: fullscreen, and the window's size, which
// a player's own run stores when the window closes ("Settings.WindowSize", "1600x900").
//
// The display scale is how many pixels the desktop gives one unit of its own size: 1 on an
// ordinary screen, 2 on one it draws at double size (a 4K screen at 200 %). On X11 SDL does not
// scale windows, so the window measures the display's DPI and the game sizes its window and its
// pointer thresholds by it; the widgets themselves scale with the window's size already.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class WindowSettings {
public:
    static inline const std::string kFullscreenPreference = "Settings.Fullscreen";
    static inline const std::string kSizePreference = "Settings.WindowSize";
    static constexpr glm::ivec2 kLeastSize{320, 240}, kMostSize{7680, 4320};

    static bool fullscreen();
    // Stores the choice at once and asks the window to follow it.
    static void SetFullscreen(bool fullscreen);
    // The window's way to switch; it answers whether it did. Null when no window is open.
    static void SetFullscreenHandler(std::function<bool(bool)> handler);

    // "WxH" within kLeastSize..kMostSize, or nothing.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);
    // The size the window was left at; nothing before the first run ends, or when what is stored
    // is not a size (logged).
    static std::optional<glm::ivec2> storedSize();
    static void StoreSize(glm::ivec2 size);

    static float displayScale();
    static void SetDisplayScale(float scale);
    // The scale of a display of this many dots per inch, in quarter steps from 1 to 4: desktops
    // draw at 96 dpi at 100 %, and a screen's own report is rarely exact.
    static float ScaleForDpi(float dpi);
};

}  // namespace engine
