/*
 * Turns two parallel tables of names into the list of countries and keeps one shared copy of it.
 * The first Instance() call tests that the asset loads and stores either the built list or null;
 * later calls hand back that result until Unload() clears the slot. The two name lookups read the
 * tables directly, so they work without the asset.
 */
#include "players/data/GameConstants.h"

#include <cctype>
#include <memory>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Indexed by the numeric value of Flags, so both tables must follow the enum's order. The opponent
// reader also takes these spellings as flag names.
constexpr std::string_view kNames[GameConstants::kFlagCount] = {
    "China", "Australia", "Austria", "Brazil", "Canada",   "Denmark", "France",  "Germany", "Hungary",
    "India", "Indonesia", "Italy",   "Japan",  "Malaysia", "Poland",  "Romania", "Russia",  "Singapore",
    "Korea", "Spain",     "Sweden",  "Czech",  "UK",       "US",      "Vietnam",
};

constexpr std::string_view kNamesCN[GameConstants::kFlagCount] = {
    "龙之战队", "幻影猎手", "灭世风暴",   "不灭之魂", "狂风军团", "神秘猎鹰", "黑暗之刃",
    "雷霆战狼", "铁血先锋", "苍穹守护者", "火焰先锋", "狂暴猎人", "暗夜疾风", "血月之刃",
    "星辰战士", "末日之星", "地狱守卫",   "雷霆猛虎", "天启战盟", "暴雪风暴", "沙漠狼群",
    "幽灵猎手", "碧海雄鹰", "战火无双",   "王者之锋",
};

struct ConstantsSlot {
    std::unique_ptr<GameConstants> constants;
    bool loaded = false;
};
ConstantsSlot& TheConstants() {
    static ConstantsSlot slot;
    return slot;
}

}  // namespace

std::string_view GameConstants::FlagName(Flags flag) {
    const int i = static_cast<int>(flag);
    return i >= 0 && i < kFlagCount ? kNames[i] : std::string_view{};
}

std::string_view GameConstants::FlagNameCN(Flags flag) {
    const int i = static_cast<int>(flag);
    return i >= 0 && i < kFlagCount ? kNamesCN[i] : std::string_view{};
}

GameConstants GameConstants::Build() {
    GameConstants c;
    for (int i = 0; i < kFlagCount; ++i) {
        Country country;
        country.flag = static_cast<Flags>(i);
        // Value 22, "UK", ends up as "uk-flag". The cast to unsigned char is needed because
        // tolower is undefined for negative values.
        for (char ch : kNames[i])
            country.spriteName += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        country.spriteName += "-flag";
        country.countryName = std::string(kNamesCN[i]);
        c.countries.push_back(std::move(country));
    }
    return c;
}

GameConstants* GameConstants::Instance() {
    ConstantsSlot& slot = TheConstants();
    if (!slot.loaded) {
        // Set before the load, so a missing asset is logged once and not looked up again on each
        // call.
        slot.loaded = true;
        if (engine::Resources::LoadJson("GameConstants_d1")) {
            slot.constants = std::make_unique<GameConstants>(Build());
        } else {
            engine::Log::Error("[players] Data asset GameConstants_d1 is missing or unreadable");
        }
    }
    return slot.constants.get();
}

void GameConstants::Unload() {
    // Pointers obtained from Instance() dangle after this.
    TheConstants() = ConstantsSlot{};
}

const GameConstants::Country& GameConstants::CountryForFlag(Flags flag) const {
    for (const auto& c : countries)
        if (c.flag == flag) return c;
    // Static, so the returned reference outlives the call.
    static const Country kNone{};
    return countries.empty() ? kNone : countries.front();
}
