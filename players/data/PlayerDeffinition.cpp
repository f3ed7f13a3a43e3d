/*
 * Reads the opponents from JSON and serves them by position from one shared list. instance() loads
 * the asset on first use and passes it to the list reader, which parses entry by entry so that one
 * bad opponent does not cost the others. Each entry starts from the defaults and is overwritten
 * field by field, then its factors are checked. Callers pick an opponent with
 * definitionForIndex(), which has an answer for any index and for an empty list.
 */
#include "players/data/PlayerDeffinition.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "physics/JsonFields.h"
#include "players/data/DataJson.h"

namespace {

constexpr std::string_view kReferences[] = {"MyPosition", "OpponentPosition"};
// Views into the constant name table, filled on the first call of FlagNames(); they own no text.
std::string_view kFlagNames[GameConstants::kFlagCount];

const std::string_view* FlagNames() {
    // The first entry doubles as the "already filled" mark, which works because the name at
    // position 0 is not empty.
    if (kFlagNames[0].empty())
        for (int i = 0; i < GameConstants::kFlagCount; ++i)
            kFlagNames[i] = GameConstants::FlagName(static_cast<GameConstants::Flags>(i));
    return kFlagNames;
}

// A missing key leaves `out` alone. An error inside the object gets the key in front, so one about
// a field `x` of "timing" reads "timing.x...".
void ReadGauss(const nlohmann::ordered_json& j, const char* key, GaussParams& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    data_json::Within(key, [&] { out = GaussParams::FromJson(*it); });
}

void ReadReference(const nlohmann::ordered_json& j, const char* key,
                   PlayerDeffinition::PositionReference& out) {
    // Starts from the current value, so a missing field keeps the default through the cast below.
    int value = static_cast<int>(out);
    data_json::ReadEnum(j, key, kReferences, 2, value);
    // The field may also be a plain integer; a 2 has to be stopped before the cast, since the
    // enumeration has only 0 and 1.
    if (value != 0 && value != 1) throw std::invalid_argument(std::string(key) + ": must be 0 or 1");
    out = static_cast<PlayerDeffinition::PositionReference>(value);
}

std::unique_ptr<PlayerDeffinition>& DefinitionSlot() {
    static std::unique_ptr<PlayerDeffinition> slot;
    return slot;
}

}  // namespace

PlayerDeffinition::PlayerDef PlayerDeffinition::PlayerDef::FromJson(const nlohmann::ordered_json& j) {
    json_fields::RequireObject(j, "PlayerDef");
    PlayerDef d;
    data_json::ReadString(j, "name", d.name);
    json_fields::Read(j, "look", d.look);
    // 0 is China, the same default as the member's own.
    int flag = 0;
    data_json::ReadEnum(j, "flag", FlagNames(), GameConstants::kFlagCount, flag);
    d.flag = static_cast<GameConstants::Flags>(flag);
    json_fields::Read(j, "racketIndex", d.racketIndex);
    json_fields::Read(j, "shoeIndex", d.shoeIndex);
    ReadGauss(j, "timing", d.timing);
    ReadGauss(j, "serveTiming", d.serveTiming);
    ReadGauss(j, "inAirTiming", d.inAirTiming);
    ReadGauss(j, "defenseTiming", d.defenseTiming);
    ReadGauss(j, "reactionTime", d.reactionTime);
    ReadGauss(j, "horizontalPosition", d.horizontalPosition);
    ReadReference(j, "longPositionReference", d.longPositionReference);
    ReadGauss(j, "horizontalPositionLong", d.horizontalPositionLong);
    ReadReference(j, "smashPositionReference", d.smashPositionReference);
    ReadGauss(j, "horizontalPositionSmash", d.horizontalPositionSmash);
    json_fields::Read(j, "racketSpeedMult", d.racketSpeedMult);
    json_fields::Read(j, "speedMult", d.speedMult);
    json_fields::Read(j, "pressureMult", d.pressureMult);
    // Written as a negated comparison so that NaN is refused as well.
    if (!(d.speedMult > 0.0f)) throw std::invalid_argument("speedMult: must be above 0");
    if (d.pressureMult < 0.0f) throw std::invalid_argument("pressureMult: must not be negative");
    return d;
}

// Enumerations go out as numbers, a form FromJson() accepts, and the keys match the ones it reads.
nlohmann::ordered_json PlayerDeffinition::PlayerDef::ToJson() const {
    return {{"name", name},
            {"look", look},
            {"flag", static_cast<int>(flag)},
            {"racketIndex", racketIndex},
            {"shoeIndex", shoeIndex},
            {"timing", timing.ToJson()},
            {"serveTiming", serveTiming.ToJson()},
            {"inAirTiming", inAirTiming.ToJson()},
            {"defenseTiming", defenseTiming.ToJson()},
            {"reactionTime", reactionTime.ToJson()},
            {"horizontalPosition", horizontalPosition.ToJson()},
            {"longPositionReference", static_cast<int>(longPositionReference)},
            {"horizontalPositionLong", horizontalPositionLong.ToJson()},
            {"smashPositionReference", static_cast<int>(smashPositionReference)},
            {"horizontalPositionSmash", horizontalPositionSmash.ToJson()},
            {"racketSpeedMult", racketSpeedMult},
            {"speedMult", speedMult},
            {"pressureMult", pressureMult}};
}

// Does not throw for bad content: a wrong outer shape gives an empty list, and a bad entry is
// skipped.
PlayerDeffinition PlayerDeffinition::FromJson(const nlohmann::ordered_json& j) {
    PlayerDeffinition defs;
    if (!j.is_object() || !j.contains("players") || !j["players"].is_array()) {
        engine::Log::Error("[players] Players: expected an object with a list 'players'");
        return defs;
    }
    const auto& list = j["players"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            // Leaving out an entry moves the later ones down: if players[1] is bad, the source's
            // players[2] is stored at index 1. The log line gives the position in the source.
            defs.players.push_back(PlayerDef::FromJson(list[i]));
        } catch (const std::exception& e) {
            engine::Log::Error("[players] Players: leaving out players[" + std::to_string(i) +
                               "]: " + e.what());
        }
    }
    return defs;
}

PlayerDeffinition& PlayerDeffinition::instance() {
    auto& slot = DefinitionSlot();
    if (!slot) {
        // The slot is filled before loading, so after a failure the empty list stays and later
        // calls do not try again until Unload().
        slot = std::make_unique<PlayerDeffinition>();
        if (auto json = engine::Resources::LoadJson("Players")) {
            *slot = FromJson(*json);
        } else {
            engine::Log::Error("[players] Data asset Players is missing or unreadable");
        }
        if (slot->players.empty()) engine::Log::Error("[players] No opponent definitions loaded");
    }
    return *slot;
}

// References from instance() or definitionForIndex() into the list must not be used after this.
void PlayerDeffinition::Unload() {
    DefinitionSlot().reset();
}

const PlayerDeffinition::PlayerDef& PlayerDeffinition::definitionForIndex(int index) const {
    static const PlayerDef kNeutral{};
    // Has to come before the clamp: with no entries `last` would be -1, and std::clamp needs its
    // lower bound not to exceed the upper. With five entries, index -2 gives the first and 9 gives
    // the fifth.
    if (players.empty()) return kNeutral;
    const int last = static_cast<int>(players.size()) - 1;
    return players[static_cast<std::size_t>(std::clamp(index, 0, last))];
}
