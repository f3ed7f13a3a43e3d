#pragma once
// How the window shows, as the player left it, and what the display it shows on is like. The
// settings screen and the window's own keys change it here; the window applies it (through the
// handler it installs) and reads it again when it opens.
//
// The display scale is how many pixels the desktop gives one unit of its own size: 1 on an
// ordinary screen, 2 on one it draws at double size (a 4K screen at 200 %). On X11 SDL does not
// scale windows, so the window measures the display's DPI and the game sizes its window and its
// pointer thresholds by it; the widgets themselves scale with the window's size already.
#include <functional>
#include <string>

namespace engine {

class WindowSettings {
public:
    static inline const std::string kFullscreenPreference = "Settings.Fullscreen";

    static bool fullscreen();
    // Stores the choice at once and asks the window to follow it.
    static void SetFullscreen(bool fullscreen);
    // The window's way to switch; it answers whether it did. Null when no window is open.
    static void SetFullscreenHandler(std::function<bool(bool)> handler);

    static float displayScale();
    static void SetDisplayScale(float scale);
    // The scale of a display of this many dots per inch, in quarter steps from 1 to 4: desktops
    // draw at 96 dpi at 100 %, and a screen's own report is rarely exact.
    static float ScaleForDpi(float dpi);
};

}  // namespace engine
