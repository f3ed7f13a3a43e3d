/*
 * Keeps one key for each action in a static table that is filled from the preferences and checked
 * against the defaults. Readers go through Bindings(), which loads on first use and again when the
 * world's generation has changed. Bind changes the table and the preferences together, and both it
 * and Load keep the rule that no two actions share a key, which ActionFor relies on. Down and Held
 * then look the action's key up in Input, so a captured or swallowed key does not trigger an
 * action.
 */
#include "engine/KeyBindings.h"

#include <cstdint>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace engine {
namespace {

struct Entry {
    std::string_view id;
    std::string defaultKey;
};

// Rows are found by the value of KeyAction, so their order must follow the enum. The ids are part
// of the preference names: changing one orphans the binding a player has stored. The default keys
// must all differ, or the clash loop in Load would not end.
const std::array<Entry, KeyBindings::kActions>& Table() {
    static const std::array<Entry, KeyBindings::kActions> table{{
        {"swipe", "space"},
        {"aim-up", "up"},
        {"aim-down", "down"},
        {"aim-left", "left"},
        {"aim-right", "right"},
        {"pause", "escape"},
        {"replay", "r"},
        {"readout", "f3"},
        {"fullscreen", "f11"},
    }};
    return table;
}

// A value outside the table, such as KeyAction::Count, falls back to row 0, Swipe, instead of
// reading past the end.
std::size_t Index(KeyAction a) {
    const auto i = static_cast<std::size_t>(a);
    return i < KeyBindings::kActions ? i : 0;
}

// The bindings of this run of the world: read from the preferences on first use.
struct Current {
    std::array<std::string, KeyBindings::kActions> keys;
    std::uint64_t generation = 0;
    bool loaded = false;
};
// Gives the raw state without loading it; code that wants current bindings calls Bindings() first.
Current& State() {
    static Current s;
    return s;
}

// Escape stays reserved even while Pause is on another key, so Pause can always take it back.
bool ReservedFor(KeyAction action, std::string_view key) {
    return key == KeyBindings::kBackKey && action != KeyAction::Pause;
}

// Starts each action on its default and replaces that only with a usable stored key. Rejected
// values are not removed from the preferences, so the same warning returns at the next load until
// the action is bound again or reset.
void Load() {
    Current& s = State();
    for (std::size_t i = 0; i < KeyBindings::kActions; ++i) {
        s.keys[i] = Table()[i].defaultKey;
        const std::string pref = KeyBindings::kPreferencePrefix + std::string(Table()[i].id);
        if (!Preferences::HasKey(pref)) continue;
        const std::string stored = Preferences::GetString(pref);
        if (!KeyBindings::IsKeyName(stored) || ReservedFor(static_cast<KeyAction>(i), stored)) {
            Log::Warning("[input] The stored key of " + std::string(Table()[i].id) +
                         " is not a usable key; it is " + Table()[i].defaultKey + " again");
            continue;
        }
        s.keys[i] = stored;
    }
    // A damaged file may give one key two actions: the later stored one goes back to its default
    // until every key does one thing (defaults differ, so this ends).
    for (bool clash = true; clash;) {
        clash = false;
        for (std::size_t i = 0; i < KeyBindings::kActions && !clash; ++i) {
            for (std::size_t j = i + 1; j < KeyBindings::kActions && !clash; ++j) {
                if (s.keys[i] != s.keys[j]) continue;
                // The later action yields unless it is already on its default. With swipe stored
                // as "up" and aim-up untouched, aim-up keeps "up" and swipe returns to "space".
                const std::size_t yields = s.keys[j] != Table()[j].defaultKey ? j : i;
                Log::Warning("[input] " + std::string(Table()[i].id) + " and " + std::string(Table()[j].id) +
                             " were stored on the same key; " + std::string(Table()[yields].id) +
                             " is on its default again");
                s.keys[yields] = Table()[yields].defaultKey;
                clash = true;
            }
        }
    }
    s.loaded = true;
    s.generation = World::Generation();
}

const Current& Bindings() {
    Current& s = State();
    // A changed generation means another run of the world, whose preferences may differ from those
    // read before.
    if (!s.loaded || s.generation != World::Generation()) Load();
    return s;
}

void StoreBinding(KeyAction action) {
    const std::size_t i = Index(action);
    Preferences::SetString(KeyBindings::kPreferencePrefix + std::string(Table()[i].id), State().keys[i]);
}

}  // namespace

std::array<KeyAction, KeyBindings::kActions> KeyBindings::All() {
    std::array<KeyAction, kActions> all{};
    for (std::size_t i = 0; i < kActions; ++i) all[i] = static_cast<KeyAction>(i);
    return all;
}

std::string_view KeyBindings::Id(KeyAction action) {
    return Table()[Index(action)].id;
}

const std::string& KeyBindings::DefaultKey(KeyAction action) {
    return Table()[Index(action)].defaultKey;
}

const std::string& KeyBindings::Key(KeyAction action) {
    return Bindings().keys[Index(action)];
}

std::optional<KeyAction> KeyBindings::ActionFor(std::string_view key) {
    const Current& s = Bindings();
    for (std::size_t i = 0; i < kActions; ++i)
        if (s.keys[i] == key) return static_cast<KeyAction>(i);
    return std::nullopt;
}

KeyBindings::Outcome KeyBindings::Bind(KeyAction action, std::string_view key) {
    // Loads before anything is changed; a load that came after the write to State() would
    // overwrite the new key.
    Bindings();
    if (!IsKeyName(key)) return {Result::NotAKey};
    // Tested before the holder, so Escape for Swipe answers Reserved and not Taken by Pause. By
    // contrast "up" for Swipe gives Taken with AimUp, and "space" gives Unchanged without writing
    // anything.
    if (ReservedFor(action, key)) return {Result::Reserved};
    if (std::optional<KeyAction> holder = ActionFor(key)) {
        if (*holder == action) return {Result::Unchanged};
        return {Result::Taken, *holder};
    }
    State().keys[Index(action)] = std::string(key);
    StoreBinding(action);
    Preferences::Save();
    Log::Info("[input] " + std::string(Id(action)) + " is on the key " + std::string(key));
    return {Result::Bound};
}

void KeyBindings::ResetToDefaults() {
    Bindings();
    for (KeyAction a : All()) {
        State().keys[Index(a)] = DefaultKey(a);
        // Deletes the entry instead of storing the default, so the action follows the table if its
        // default is ever changed.
        Preferences::DeleteKey(kPreferencePrefix + std::string(Id(a)));
    }
    Preferences::Save();
    Log::Info("[input] The keys are on their defaults");
}

void KeyBindings::Reload() {
    Load();
}

bool KeyBindings::Down(KeyAction action) {
    return Input::GetKeyDown(Key(action));
}

bool KeyBindings::Held(KeyAction action) {
    return Input::GetKey(Key(action));
}

bool KeyBindings::IsKeyName(std::string_view key) {
    // The limit is in bytes, not letters.
    if (key.empty() || key.size() > 32) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f || (c >= 'A' && c <= 'Z')) return false;
    // Names are UTF-8: a key with a letter of another alphabet on it is named by that letter.
    std::size_t i = 0;
    while (i < key.size()) {
        const auto c = static_cast<unsigned char>(key[i]);
        // The top bits of the first byte give the length of the character. "ö" is C3 B6: C3 >> 5
        // is 6, so two bytes, and B6 >> 6 is 2, a valid continuation. A stray continuation byte
        // gets length 0 and is refused, as is a character cut off by the end of the text.
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xe  ? 3
                              : (c >> 3) == 0x1e ? 4
                                                 : 0;
        if (n == 0 || i + n > key.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(key[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

Text KeyBindings::DisplayName(std::string_view key) {
    // Only the space bar has a translated name; the others are shown the same in every language.
    if (key == "space") return tr("空格");
    if (key == "escape") return Text::Verbatim("Esc");
    if (key == "return") return Text::Verbatim("Enter");
    if (key == "up") return Text::Verbatim("↑");
    if (key == "down") return Text::Verbatim("↓");
    if (key == "left") return Text::Verbatim("←");
    if (key == "right") return Text::Verbatim("→");
    // "f3" -> "F3", "left shift" -> "Left Shift", "ö" stays as it is.
    std::string shown(key);
    bool start = true;
    for (char& c : shown) {
        // Only a to z change, so the bytes of a multi-byte letter pass through whole.
        if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        start = c == ' ';
    }
    return Text::Verbatim(shown);
}

}  // namespace engine
