/*
 * Loads the character looks from JSON on first use and dresses player models with them. SetLook
 * and SetPlayerLook differ only in the list they draw from: both let Pick turn an index into a
 * descriptor and Apply put it on the model. Apply switches the optional parts on or off, then
 * passes the look to the paintLook hook if one is installed. The looks live in one shared slot
 * that stays filled until Unload.
 */
#include "players/data/CharacterLook.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "physics/JsonFields.h"
#include "players/data/DataJson.h"

namespace {

std::unique_ptr<CharacterLook>& LookSlot() {
    static std::unique_ptr<CharacterLook> slot;
    return slot;
}

// A missing key quietly gives an empty list, while a value of the wrong type is logged first.
std::vector<CharacterLook::LookDescriptor> ReadList(const nlohmann::ordered_json& j, const char* key) {
    std::vector<CharacterLook::LookDescriptor> list;
    auto it = j.find(key);
    if (it == j.end()) return list;
    if (!it->is_array()) {
        engine::Log::Error(std::string("[players] CharacterLook: '") + key + "' is not a list");
        return list;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            list.push_back(CharacterLook::LookDescriptor::FromJson((*it)[i]));
        } catch (const std::exception& e) {
            // A look left out would shift every later index; a plain look keeps the order.
            engine::Log::Error(std::string("[players] CharacterLook: ") + key + "[" + std::to_string(i) +
                               "] replaced by a plain look: " + e.what());
            // With three entries and a bad second one, the third is still found at index 2.
            list.emplace_back();
        }
    }
    return list;
}

// A null part is skipped, so a model need not have every optional piece.
void Show(engine::Transform* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

// Throws on a bad field, and ReadList catches that for each entry, so one faulty look does not
// cost the rest of the list.
CharacterLook::LookDescriptor CharacterLook::LookDescriptor::FromJson(const nlohmann::ordered_json& j) {
    json_fields::RequireObject(j, "LookDescriptor");
    LookDescriptor d;
    data_json::ReadString(j, "bodyTexture", d.bodyTexture);
    // A texture name that climbs out of "Characters/" is not one of ours.
    if (d.bodyTexture.find("..") != std::string::npos || (!d.bodyTexture.empty() && d.bodyTexture[0] == '/'))
        throw std::invalid_argument("bodyTexture: must name a texture inside Characters/");
    json_fields::Read(j, "usesCap", d.usesCap);
    data_json::ReadColor(j, "capColor", d.capColor);
    json_fields::Read(j, "usesBandana", d.usesBandana);
    data_json::ReadColor(j, "bandanaColor", d.bandanaColor);
    json_fields::Read(j, "longHair", d.longHair);
    data_json::ReadColor(j, "hairColor", d.hairColor);
    return d;
}

// Uses the same keys that FromJson reads, so a key renamed here must be renamed there too.
nlohmann::ordered_json CharacterLook::LookDescriptor::ToJson() const {
    return {{"bodyTexture", bodyTexture},
            {"usesCap", usesCap},
            {"capColor", data_json::ColorJson(capColor)},
            {"usesBandana", usesBandana},
            {"bandanaColor", data_json::ColorJson(bandanaColor)},
            {"longHair", longHair},
            {"hairColor", data_json::ColorJson(hairColor)}};
}

CharacterLook CharacterLook::FromJson(const nlohmann::ordered_json& j) {
    CharacterLook looks;
    if (!j.is_object()) {
        engine::Log::Error("[players] CharacterLook: expected an object");
        return looks;
    }
    looks.characters = ReadList(j, "characters");
    looks.humancharacters = ReadList(j, "humancharacters");
    return looks;
}

CharacterLook& CharacterLook::instance() {
    auto& slot = LookSlot();
    if (!slot) {
        // The slot is filled before loading, so a missing asset is logged once and the empty lists
        // are kept instead of trying again on every call.
        slot = std::make_unique<CharacterLook>();
        if (auto json = engine::Resources::LoadJson("CharacterLook")) {
            *slot = FromJson(*json);
        } else {
            engine::Log::Error("[players] Data asset CharacterLook is missing or unreadable");
        }
    }
    return *slot;
}

// References from instance() and descriptor pointers into its lists dangle after this; the next
// instance() call loads the asset afresh.
void CharacterLook::Unload() {
    LookSlot().reset();
}

// The hook starts empty and is returned by reference, so assigning to the result installs it.
std::function<void(engine::GameObject&, const CharacterLook::LookDescriptor&)>& CharacterLook::paintLook() {
    static std::function<void(engine::GameObject&, const LookDescriptor&)> hook;
    return hook;
}

const CharacterLook::LookDescriptor* CharacterLook::Pick(const std::vector<LookDescriptor>& list, int index) {
    if (list.empty()) return nullptr;
    // |INT_MIN| does not fit an int; go through a wider type.
    const long long n = static_cast<long long>(list.size());
    // The sign is dropped before the modulo: with three looks, index -7 gives 7 % 3 = 1, and index
    // -1 gives 1, not the last look.
    return &list[static_cast<std::size_t>(std::llabs(static_cast<long long>(index)) % n)];
}

void CharacterLook::Apply(const LookDescriptor& look, engine::GameObject& player) {
    engine::Transform& root = player.transform();
    Show(root.FindDeep("Cap"), look.usesCap);
    Show(root.FindDeep("Hair"), look.longHair);
    if (engine::Transform* bandana001 = root.FindDeep("Bandana001")) {
        engine::Transform* bandana = root.FindDeep("Bandana");
        // Long hair goes with "Bandana" and short hair with "Bandana001". The one not in use is
        // always hidden, so a model dressed a second time does not keep the bandana of its
        // previous look.
        engine::Transform* inUse = look.longHair ? bandana : bandana001;
        engine::Transform* other = look.longHair ? bandana001 : bandana;
        Show(inUse, look.usesBandana);
        Show(other, false);
    }
    if (paintLook()) paintLook()(player, look);
}

void CharacterLook::SetLook(int lookIndex, engine::GameObject& player) {
    if (const LookDescriptor* look = Pick(instance().characters, lookIndex)) Apply(*look, player);
}

void CharacterLook::SetPlayerLook(int lookIndex, engine::GameObject& player) {
    if (const LookDescriptor* look = Pick(instance().humancharacters, lookIndex)) Apply(*look, player);
}
