/*
 * Builds the shop catalogue and keeps one loaded copy in a static slot. FromJson reads the four
 * kinds, resets the shared bar ranges, initialises the items and only then collects pointers to
 * them. Bad entries are logged and dropped, and an empty kind gets a default, so a missing asset
 * still yields a usable catalogue.
 */
#include "shop/catalogue/ShopItems.h"

#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::unique_ptr<ShopItems>& ItemsSlot() {
    static std::unique_ptr<ShopItems> slot;
    return slot;
}

template <class T>
std::vector<T> ReadKind(const nlohmann::ordered_json& j, const char* key) {
    std::vector<T> items;
    auto it = j.find(key);
    if (it != j.end() && !it->is_array())
        engine::Log::Error(std::string("[shop] ShopItems: '") + key + "' is not a list");
    if (it != j.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            try {
                items.push_back(T::FromJson((*it)[i]));
            } catch (const std::exception& e) {
                // Later entries move up: if entry 1 of 3 fails, entry 2 lands at position 1 and
                // Init gives it that index.
                engine::Log::Error(std::string("[shop] ShopItems: leaving out ") + key + "[" +
                                   std::to_string(i) + "]: " + e.what());
            }
        }
    }
    if (items.empty()) {
        engine::Log::Error(std::string("[shop] ShopItems: no ") + key + "; using a plain free one");
        // Reached alike for a missing key, a value that is no list and a list whose entries all
        // failed. As the first of its kind it gets index 0, which counts as owned.
        items.emplace_back();
        items.back().name = "Default";
    }
    return items;
}

template <class T>
const T& Pick(const std::vector<T>& list, int i) {
    // Never empty once loaded, but a catalogue built by hand may be; |INT_MIN| needs a wider type.
    static const T kPlain{};
    if (list.empty()) return kPlain;
    const long long n = static_cast<long long>(list.size());
    // With three entries, 3 wraps to entry 0 and -7 selects entry 1.
    return list[static_cast<std::size_t>(std::llabs(static_cast<long long>(i)) % n)];
}

}  // namespace

std::unique_ptr<ShopItems> ShopItems::FromJson(const nlohmann::ordered_json& j) {
    auto items = std::make_unique<ShopItems>();
    static const nlohmann::ordered_json kEmpty = nlohmann::ordered_json::object();
    if (!j.is_object()) engine::Log::Error("[shop] ShopItems: expected an object");
    const nlohmann::ordered_json& src = j.is_object() ? j : kEmpty;
    items->shoes = ReadKind<ShoeItem>(src, "shoes");
    items->rackets = ReadKind<RacketItem>(src, "rackets");
    items->courts = ReadKind<CourtItem>(src, "courts");
    items->looks = ReadKind<LookItem>(src, "looks");

    // The ranges are static and would otherwise keep the spans of an earlier catalogue.
    RacketItem::ResetRanges();
    ShoeItem::ResetRanges();
    for (std::size_t i = 0; i < items->shoes.size(); ++i) items->shoes[i].Init(static_cast<int32_t>(i));
    // Called on the concrete type, so the versions that widen the bar ranges run.
    for (std::size_t i = 0; i < items->rackets.size(); ++i) items->rackets[i].Init(static_cast<int32_t>(i));
    for (std::size_t i = 0; i < items->looks.size(); ++i) items->looks[i].Init(static_cast<int32_t>(i));
    for (std::size_t i = 0; i < items->courts.size(); ++i) items->courts[i].Init(static_cast<int32_t>(i));

    // The lists must not grow from here on: a reallocation would leave these pointers dangling.
    for (const auto& s : items->shoes) items->allItems.push_back(&s);
    for (const auto& r : items->rackets) items->allItems.push_back(&r);
    for (const auto& c : items->courts) items->allItems.push_back(&c);
    for (const auto& l : items->looks) items->allItems.push_back(&l);
    return items;
}

ShopItems& ShopItems::instance() {
    auto& slot = ItemsSlot();
    if (!slot) {
        auto json = engine::Resources::LoadJson("ShopItems_d1");
        if (!json) engine::Log::Error("[shop] Data asset ShopItems_d1 is missing or unreadable");
        slot = FromJson(json ? *json : nlohmann::ordered_json::object());
    }
    return *slot;
}

void ShopItems::Unload() {
    // References and item pointers taken from the old catalogue dangle after this.
    ItemsSlot().reset();
}

const ShoeItem& ShopItems::GetShoe(int i) const {
    return Pick(shoes, i);
}
const RacketItem& ShopItems::GetRacket(int i) const {
    return Pick(rackets, i);
}
const CourtItem& ShopItems::GetCourt(int i) const {
    return Pick(courts, i);
}
const LookItem& ShopItems::GetLook(int i) const {
    return Pick(looks, i);
}
