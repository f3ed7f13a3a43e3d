#pragma once
// The desktop's own services the game asks for: the clipboard, the URL opener and a picture of
// the screen. The window
// installs the real ones; headless runs and tests get the logging defaults (or their own handler),
// so every ask is visible and nothing waits on a browser.
#include <functional>
#include <optional>
#include <string>

#include "engine/Image.h"

namespace engine {

class Shell {
public:
    using TextHandler = std::function<bool(const std::string&)>;

    // False when nothing took the text.
    static bool SetClipboardText(const std::string& text);
    // Opens http and https addresses only; anything else is refused with a log line. Returns at
    // once; false when the address was refused or the opener failed to start.
    static bool OpenUrl(const std::string& url);

    // The picture on screen now (share cards); nothing without a window.
    static std::optional<Image> TakeScreenshot();

    static void SetClipboardHandler(TextHandler handler);
    static void SetScreenshotHandler(std::function<std::optional<Image>()> handler);
    static void SetUrlHandler(TextHandler handler);
};

}  // namespace engine
