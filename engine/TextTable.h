#pragma once
// The one table every text a player reads goes through: gettext catalogues (po/<lang>.po,
// compiled at build time into the data roots' locale/<lang>/LC_MESSAGES/courthero.mo) read by
// Boost.Locale, so plural forms follow each language's own rule and no installed system locale
// is needed. A message's id is its Chinese wording as the game writes it, so the Chinese table
// only holds what differs from its ids (none yet) and a text missing from a catalogue shows in
// Chinese rather than as an empty line.
//
// The pseudo-locale is English with every text that passed the table wrapped in ⟦ ⟧, so a
// check can tell a label that bypassed the table (see ui2d/TextAudit.h).
//
// Switching the language is at once: the generation rises and every label holding an
// engine::Text asks it again when it is next laid out. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Language { Chinese, English, Pseudo };

class TextTable {
public:
    static constexpr std::string_view kDomain = "courthero";
    static constexpr std::string_view kOpenMark = "⟦";
    static constexpr std::string_view kCloseMark = "⟧";

    static Language language();
    static void SetLanguage(Language language);
    // Rises with every change of language (and catalogue reload); labels compare it.
    static std::uint64_t generation();

    // The message in the current language; `context` tells apart equal ids of different sense
    // (data assets use their resource name), empty for none.
    static std::string Translate(std::string_view context, std::string_view id);
    // The plural form for `n` in the current language; the id doubles as the plural id, since
    // Chinese has one form.
    static std::string TranslatePlural(std::string_view context, std::string_view id, long long n);
    // Puts the arguments in at {1}, {2}, ... (Boost.Locale's format, so a translator may reorder
    // them); a bad pattern from a catalogue loses its broken part, never the program.
    static std::string Format(const std::string& pattern, const std::vector<std::string>& args);

    // "zh", "en" or "pseudo"; and back (nothing for an unknown code).
    static std::string_view Code(Language language);
    static std::optional<Language> Parse(std::string_view code);

    // Drops the loaded catalogues; the next lookup loads them again from the data roots.
    static void Reload();
};

}  // namespace engine
