#include "engine/TextTable.h"

#include <array>
#include <filesystem>
#include <locale>
#include <memory>

#include <boost/locale/format.hpp>
#include <boost/locale/generator.hpp>
#include <boost/locale/message.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

struct TableState {
    Language language = Language::Chinese;
    std::uint64_t generation = 1;
    // One locale per language, made on first use: generating one reads its catalogue. None when
    // no data root has catalogues: Boost.Locale 1.74 then answers some lookups with nothing.
    std::array<std::unique_ptr<std::locale>, 3> locales;
    std::array<bool, 3> withoutCatalogues{};
};

TableState& T() {
    static TableState s;
    return s;
}

// The locale names Boost.Locale looks catalogues up by; the pseudo-locale reads the English one.
const char* LocaleName(Language language) {
    return language == Language::Chinese ? "zh_CN.UTF-8" : "en_US.UTF-8";
}

// The current language's locale, or null when there is no catalogue to read.
const std::locale* CurrentLocale() {
    TableState& s = T();
    const auto index = static_cast<std::size_t>(s.language);
    auto& slot = s.locales[index];
    if (!slot && !s.withoutCatalogues[index]) {
        boost::locale::generator gen;
        // Messages only: numbers and dates stay the game's own, and nothing asks the system.
        gen.categories(boost::locale::message_facet | boost::locale::information_facet);
        gen.add_messages_domain(std::string(TextTable::kDomain));
        int catalogues = 0;
        for (const auto& root : Paths::DataRoots()) {
            std::error_code ec;
            const auto dir = root / "locale";
            if (!std::filesystem::is_directory(dir, ec)) continue;
            gen.add_messages_path(dir.string());
            ++catalogues;
        }
        if (catalogues == 0) {
            if (s.language != Language::Chinese)
                Log::Warning("[text] No locale folder in the data roots; texts show in Chinese");
            s.withoutCatalogues[index] = true;
            return nullptr;
        }
        try {
            slot = std::make_unique<std::locale>(gen(LocaleName(s.language)));
        } catch (const std::exception& e) {
            Log::Error(std::string("[text] The catalogues could not be read (") + e.what() +
                       "); texts show as written");
            s.withoutCatalogues[index] = true;
            return nullptr;
        }
    }
    return slot.get();
}

std::string Marked(std::string text) {
    if (T().language != Language::Pseudo) return text;
    return std::string(TextTable::kOpenMark) + text + std::string(TextTable::kCloseMark);
}

}  // namespace

Language TextTable::language() {
    return T().language;
}

void TextTable::SetLanguage(Language language) {
    TableState& s = T();
    if (s.language == language) return;
    s.language = language;
    ++s.generation;
    Log::Info("[text] Language " + std::string(Code(language)));
}

std::uint64_t TextTable::generation() {
    return T().generation;
}

std::string TextTable::Translate(std::string_view context, std::string_view id) {
    const std::string key(id), ctx(context);
    const std::locale* locale = CurrentLocale();
    if (!locale) return Marked(key);
    return Marked(ctx.empty() ? boost::locale::translate(key).str(*locale)
                              : boost::locale::translate(ctx, key).str(*locale));
}

std::string TextTable::TranslatePlural(std::string_view context, std::string_view id, long long n) {
    const std::string key(id), ctx(context);
    // Catalogues count in int. A negative count takes the form of its size; a huge one keeps its
    // last six digits above a million, which is all any language's plural rule looks at.
    unsigned long long size =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    if (size > 1000000000ULL) size = size % 1000000ULL + 1000000ULL;
    const int count = static_cast<int>(size);
    const std::locale* locale = CurrentLocale();
    if (!locale) return Marked(key);
    return Marked(ctx.empty() ? boost::locale::translate(key, key, count).str(*locale)
                              : boost::locale::translate(ctx, key, key, count).str(*locale));
}

std::string TextTable::Format(const std::string& pattern, const std::vector<std::string>& args) {
    try {
        boost::locale::format f(pattern);
        for (const std::string& a : args) f % a;
        const std::locale* locale = CurrentLocale();
        return f.str(locale ? *locale : std::locale::classic());
    } catch (const std::exception& e) {
        Log::Warning("[text] Cannot fill in \"" + pattern + "\": " + e.what());
        return pattern;
    }
}

std::string_view TextTable::Code(Language language) {
    switch (language) {
        case Language::Chinese:
            return "zh";
        case Language::English:
            return "en";
        case Language::Pseudo:
            return "pseudo";
    }
    return "zh";
}

std::optional<Language> TextTable::Parse(std::string_view code) {
    for (Language l : {Language::Chinese, Language::English, Language::Pseudo})
        if (code == Code(l)) return l;
    return std::nullopt;
}

void TextTable::Reload() {
    for (auto& slot : T().locales) slot.reset();
    T().withoutCatalogues = {};
    ++T().generation;
}

}  // namespace engine
