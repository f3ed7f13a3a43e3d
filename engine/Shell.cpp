/*
 * Routes three requests to the desktop (clipboard text, opening an address, a screenshot) through
 * handlers that can be swapped at run time. Each handler sits in a function-local static, built on
 * first use, and a request looks it up at the moment of the call. Setting an empty handler brings
 * back the fallback, which reports failure: false or nullopt.
 */
#include "engine/Shell.h"

#include "engine/Log.h"

namespace engine {
namespace {
Shell::TextHandler& ClipboardSlot() {
    static Shell::TextHandler slot;
    return slot;
}
Shell::TextHandler& UrlSlot() {
    static Shell::TextHandler slot;
    return slot;
}
std::function<std::optional<Image>()>& ScreenshotSlot() {
    static std::function<std::optional<Image>()> slot;
    return slot;
}
bool IsWebAddress(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;  // no blanks or control characters reach the opener
    return true;
}
}  // namespace

bool Shell::SetClipboardText(const std::string& text) {
    if (auto& handler = ClipboardSlot()) return handler(text);
    Log::Info("[shell] Clipboard: " + text);
    return false;
}

bool Shell::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("[shell] Refusing to open \"" + url + "\": not a web address");
        return false;
    }
    Log::Info("[shell] Open URL " + url);
    if (auto& handler = UrlSlot()) return handler(url);
    return false;
}

std::optional<Image> Shell::TakeScreenshot() {
    if (auto& handler = ScreenshotSlot()) return handler();
    return std::nullopt;
}

void Shell::SetScreenshotHandler(std::function<std::optional<Image>()> handler) {
    ScreenshotSlot() = std::move(handler);
}

void Shell::SetClipboardHandler(TextHandler handler) {
    ClipboardSlot() = std::move(handler);
}
void Shell::SetUrlHandler(TextHandler handler) {
    UrlSlot() = std::move(handler);
}

}  // namespace engine
