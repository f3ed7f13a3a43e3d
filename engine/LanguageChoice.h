#pragma once
// Which language the game speaks: the player's choice stored in the settings ("language": "zh"
// or "en"); until the player chooses, the system's language at every start (LC_ALL, LC_MESSAGES,
// LANG, and LANGUAGE's list over them, as gettext reads them): Chinese for zh*, English for any
// other language, Chinese when none is set or it is the C locale. A --lang option speaks for the
// run only and stores nothing, so trying a language from a terminal never changes what the
// player chose.
#include <functional>
#include <optional>
#include <string>

#include "engine/TextTable.h"

namespace engine {

class LanguageChoice {
public:
    static constexpr const char* kPreference = "language";

    // Reads a variable of the environment; getenv unless a test gives its own.
    using Environment = std::function<const char*(const char*)>;
    static Language FromEnvironment(const Environment& env = {});

    // Sets the table's language at start-up: `forced` (the command line) first, else the stored
    // choice, else the environment's. A stored value that is no language is logged and ignored.
    static Language Start(std::optional<Language> forced = std::nullopt);
    // The player's choice: switches at once and stores it.
    static void Choose(Language language);
};

}  // namespace engine
