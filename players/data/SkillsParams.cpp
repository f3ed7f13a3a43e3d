/*
 * Loads the three lists of skill levels and shares them as one read-only object. instance() tries
 * the asset once and turns any parsing error into a log line and a null result, so callers must
 * check the pointer. FromJson() reads each list through one common template, which handles the
 * price and the error path while a small lambda reads the fields particular to that skill.
 * Acceptance is all or nothing: a bad level in one list rejects the lot.
 */
#include "players/data/SkillsParams.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "physics/JsonFields.h"
#include "players/data/DataJson.h"

namespace {

// `loaded` with null `params` means the load was tried and failed; the pointer alone could not
// tell that from "not tried yet".
struct SkillsSlot {
    std::unique_ptr<SkillsParams> params;
    bool loaded = false;
};
SkillsSlot& TheSkills() {
    static SkillsSlot slot;
    return slot;
}

// A missing price keeps the default of 400, and 0 is allowed.
void ReadPrice(const nlohmann::ordered_json& j, SkillsParams::PriceableParam& p) {
    json_fields::RequireObject(j, "level");
    json_fields::Read(j, "price", p.price);
    if (p.price < 0) throw std::invalid_argument("price: must not be negative");
}

// T is the level type and `fields` reads what it has beyond the price. Unlike single fields, the
// list itself may not be missing. Errors carry the entry, as in "strength[1].price: must not be
// negative".
template <class T, class F>
std::vector<T> ReadLevels(const nlohmann::ordered_json& j, const char* key, F&& fields) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->empty())
        throw std::invalid_argument(std::string(key) + ": needs a list with at least the starting level");
    std::vector<T> levels;
    for (std::size_t i = 0; i < it->size(); ++i) {
        data_json::Within(std::string(key) + "[" + std::to_string(i) + "]", [&] {
            T level;
            ReadPrice((*it)[i], level);
            fields((*it)[i], level);
            levels.push_back(level);
        });
    }
    return levels;
}

}  // namespace

SkillsParams SkillsParams::FromJson(const nlohmann::ordered_json& j) {
    json_fields::RequireObject(j, "SkillsParams");
    SkillsParams s;
    s.precission = ReadLevels<PrecissionParam>(j, "precission", [](const auto& e, PrecissionParam& p) {
        json_fields::Read(e, "aimScale", p.aimScale);
    });
    s.strength = ReadLevels<StrengthParam>(
        j, "strength", [](const auto& e, StrengthParam& p) { json_fields::Read(e, "speed", p.speed); });
    s.stillness = ReadLevels<StillnessParam>(j, "stillness", [](const auto& e, StillnessParam& p) {
        json_fields::Read(e, "speed", p.speed);
        json_fields::Read(e, "speedUpTime", p.speedUpTime);
        json_fields::Read(e, "angleAmplitude", p.angleAmplitude);
    });
    return s;
}

// The output can be read back by FromJson() only if each list has an entry, since an empty array
// is refused there.
nlohmann::ordered_json SkillsParams::ToJson() const {
    nlohmann::ordered_json j;
    j["precission"] = nlohmann::ordered_json::array();
    for (const auto& p : precission)
        j["precission"].push_back({{"price", p.price}, {"aimScale", p.aimScale}});
    j["strength"] = nlohmann::ordered_json::array();
    for (const auto& p : strength) j["strength"].push_back({{"price", p.price}, {"speed", p.speed}});
    j["stillness"] = nlohmann::ordered_json::array();
    for (const auto& p : stillness)
        j["stillness"].push_back({{"price", p.price},
                                  {"speed", p.speed},
                                  {"speedUpTime", p.speedUpTime},
                                  {"angleAmplitude", p.angleAmplitude}});
    return j;
}

const SkillsParams* SkillsParams::instance() {
    SkillsSlot& slot = TheSkills();
    if (!slot.loaded) {
        // Marked first so that a missing or rejected asset is not parsed and logged again on later
        // calls.
        slot.loaded = true;
        auto json = engine::Resources::LoadJson("SkillsParams");
        if (!json) {
            engine::Log::Error("[players] Data asset SkillsParams is missing or unreadable");
        } else {
            try {
                // The slot is assigned only after parsing succeeds, so an exception leaves it null
                // and not half filled.
                slot.params = std::make_unique<SkillsParams>(FromJson(*json));
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[players] SkillsParams rejected: ") + e.what());
            }
        }
    }
    return slot.params.get();
}

// Invalidates pointers from instance() and allows a fresh load, even after a failed one.
void SkillsParams::Unload() {
    TheSkills() = SkillsSlot{};
}
