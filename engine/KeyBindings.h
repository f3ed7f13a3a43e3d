#pragma once
// Which key does what for the keyboard player, as the player chose it: one key per action, stored
// in the preferences ("Settings.Keys.<action>"), the defaults until the player changes one. A key
// already doing something else is refused, so one press never means two things; Escape stays the
// back key (it may only pause, its default).
//
// Key names are the lower-case names the window gives (engine::Input: "space", "up", "f3", "r").
// A stored binding that is not a key name, is reserved, or repeats another action's key is logged
// and replaced by its default.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Text.h"

namespace engine {

enum class KeyAction { Swipe, AimUp, AimDown, AimLeft, AimRight, Pause, Replay, Readout, Fullscreen, Count };

class KeyBindings {
public:
    static constexpr std::size_t kActions = static_cast<std::size_t>(KeyAction::Count);
    static constexpr std::string_view kBackKey = "escape";
    static inline const std::string kPreferencePrefix = "Settings.Keys.";

    static std::array<KeyAction, kActions> All();
    // The action's stored name ("swipe", "aim-up", ...).
    static std::string_view Id(KeyAction action);
    static const std::string& DefaultKey(KeyAction action);
    static const std::string& Key(KeyAction action);
    static std::optional<KeyAction> ActionFor(std::string_view key);

    enum class Result { Bound, Unchanged, Taken, Reserved, NotAKey };
    struct Outcome {
        Result result = Result::Bound;
        KeyAction other = KeyAction::Count;  // the action holding the key, when Taken
    };
    // Gives the action this key and stores it at once, unless another action holds the key or it is
    // reserved; the binding then stays as it was.
    static Outcome Bind(KeyAction action, std::string_view key);
    static void ResetToDefaults();
    // Reads the stored bindings again (they are read once per run of the world otherwise).
    static void Reload();

    // The action's key, as engine::Input reports this frame.
    static bool Down(KeyAction action);
    static bool Held(KeyAction action);

    // How a key is written for a person: "空格", "Esc", "↑", "F3", "R".
    static Text DisplayName(std::string_view key);
    // Whether a text can be a key name at all (stored bindings are outside input).
    static bool IsKeyName(std::string_view key);
};

}  // namespace engine
