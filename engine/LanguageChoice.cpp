#include "engine/LanguageChoice.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace engine {
namespace {

// "zh_CN.UTF-8", "zh_TW", "zh" and "zh-Hans" are Chinese; "C", "POSIX" and nothing say nothing.
std::optional<Language> FromLocaleName(std::string_view name) {
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return std::nullopt;
    if (name.starts_with("zh")) return Language::Chinese;
    return Language::English;
}

}  // namespace

Language LanguageChoice::FromEnvironment(const Environment& env) {
    auto get = [&env](const char* name) -> std::string_view {
        const char* value = env ? env(name) : std::getenv(name);
        return value ? value : "";
    };
    // gettext heeds LANGUAGE only when a locale is set at all; its first entry is the first wish.
    const std::string_view locale = !get("LC_ALL").empty()        ? get("LC_ALL")
                                    : !get("LC_MESSAGES").empty() ? get("LC_MESSAGES")
                                                                  : get("LANG");
    std::optional<Language> fromLocale = FromLocaleName(locale);
    if (!fromLocale) return Language::Chinese;
    // The list is walked as gettext walks it: the first language the game has is the one; a list
    // of only others still asks for a language other than Chinese.
    bool wishedOther = false;
    std::string_view wishes = get("LANGUAGE");
    while (!wishes.empty()) {
        const std::string_view wish = wishes.substr(0, wishes.find(':'));
        wishes.remove_prefix(std::min(wishes.size(), wish.size() + 1));
        if (wish.starts_with("zh")) return Language::Chinese;
        if (wish.starts_with("en")) return Language::English;
        if (FromLocaleName(wish)) wishedOther = true;
    }
    return wishedOther ? Language::English : *fromLocale;
}

Language LanguageChoice::Start(std::optional<Language> forced) {
    Language language = Language::Chinese;
    if (forced) {
        language = *forced;
    } else if (Preferences::HasKey(kPreference)) {
        const std::string stored = Preferences::GetString(kPreference);
        if (std::optional<Language> parsed = TextTable::Parse(stored);
            parsed && *parsed != Language::Pseudo) {
            language = *parsed;
        } else {
            Log::Warning("[text] The stored language \"" + stored +
                         "\" is not one of the game's; the system's is used");
            language = FromEnvironment();
        }
    } else {
        language = FromEnvironment();
    }
    TextTable::SetLanguage(language);
    return language;
}

void LanguageChoice::Choose(Language language) {
    TextTable::SetLanguage(language);
    Preferences::SetString(kPreference, std::string(TextTable::Code(language)));
    Preferences::Save();
}

}  // namespace engine
