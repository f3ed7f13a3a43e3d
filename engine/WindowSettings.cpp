#include "engine/WindowSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace engine {
namespace {
struct State {
    std::function<bool(bool)> fullscreenHandler;
    float displayScale = 1.0f;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool WindowSettings::fullscreen() {
    return Preferences::GetInt(kFullscreenPreference, 0) == 1;
}

void WindowSettings::SetFullscreen(bool on) {
    // The window may refuse (a driver without fullscreen); then the choice stays as it was.
    if (S().fullscreenHandler && !S().fullscreenHandler(on)) return;
    if (fullscreen() == on) return;
    Preferences::SetInt(kFullscreenPreference, on ? 1 : 0);
    Preferences::Save();
    Log::Info(std::string("[window] Fullscreen ") + (on ? "on" : "off"));
}

void WindowSettings::SetFullscreenHandler(std::function<bool(bool)> handler) {
    S().fullscreenHandler = std::move(handler);
}

float WindowSettings::displayScale() {
    return S().displayScale;
}

void WindowSettings::SetDisplayScale(float scale) {
    S().displayScale = std::isfinite(scale) ? std::clamp(scale, 1.0f, 4.0f) : 1.0f;
}

float WindowSettings::ScaleForDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0.0f) return 1.0f;
    return std::clamp(std::round(dpi / 96.0f * 4.0f) / 4.0f, 1.0f, 4.0f);
}

}  // namespace engine
