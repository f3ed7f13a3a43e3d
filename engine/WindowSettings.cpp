/*
 * Keeps the player's window choices in the preferences, and the fullscreen handler and display
 * scale in memory for the run. Sizes pass through ParseSize both when stored and when read back,
 * so a bad value neither gets saved nor reaches the window.
 */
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
    // The handler has been asked even if the stored choice already matched; only a real change is
    // saved and logged. With no handler the choice is just stored.
    if (fullscreen() == on) return;
    Preferences::SetInt(kFullscreenPreference, on ? 1 : 0);
    Preferences::Save();
    Log::Info(std::string("[window] Fullscreen ") + (on ? "on" : "off"));
}

void WindowSettings::SetFullscreenHandler(std::function<bool(bool)> handler) {
    S().fullscreenHandler = std::move(handler);
}

std::optional<glm::ivec2> WindowSettings::ParseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view digits, int& out) {
        // Five digits at most keep the sum far below int's limit; signs and spaces fail the digit
        // test.
        if (digits.empty() || digits.size() > 5) return false;
        out = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    glm::ivec2 size;
    if (!number(text.substr(0, x), size.x) || !number(text.substr(x + 1), size.y)) return std::nullopt;
    if (glm::any(glm::lessThan(size, kLeastSize)) || glm::any(glm::greaterThan(size, kMostSize)))
        return std::nullopt;
    return size;
}

std::optional<glm::ivec2> WindowSettings::storedSize() {
    if (!Preferences::HasKey(kSizePreference)) return std::nullopt;
    const std::string stored = Preferences::GetString(kSizePreference);
    std::optional<glm::ivec2> size = ParseSize(stored);
    if (!size)
        Log::Warning("[window] The stored window size '" + stored +
                     "' is not a usable size; using the default");
    return size;
}

void WindowSettings::StoreSize(glm::ivec2 size) {
    // An out-of-range size, such as 200x100, is dropped and the earlier stored one stays.
    if (!ParseSize(std::to_string(size.x) + "x" + std::to_string(size.y))) return;
    Preferences::SetString(kSizePreference, std::to_string(size.x) + "x" + std::to_string(size.y));
    Preferences::Save();
}

float WindowSettings::displayScale() {
    return S().displayScale;
}

void WindowSettings::SetDisplayScale(float scale) {
    // NaN would pass through clamp unchanged, so non-finite values become 1 first.
    S().displayScale = std::isfinite(scale) ? std::clamp(scale, 1.0f, 4.0f) : 1.0f;
}

float WindowSettings::ScaleForDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi <= 0.0f) return 1.0f;
    // For example 110 dpi: 110 / 96 * 4 = 4.58, rounded to 5, gives 1.25; 72 dpi gives 0.75,
    // raised to 1.
    return std::clamp(std::round(dpi / 96.0f * 4.0f) / 4.0f, 1.0f, 4.0f);
}

}  // namespace engine
