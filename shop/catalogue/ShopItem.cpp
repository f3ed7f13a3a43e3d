/*
 * Holds what the kinds of catalogue item share: type names, generated ids and the reading of
 * common JSON fields. A subclass's FromJson calls ReadCommon first; the index and any missing id
 * are settled later, in Init.
 */
#include "shop/catalogue/ShopItem.h"

#include <stdexcept>

std::string_view ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Shoe:
            return "Shoe";
        case ItemType::Racket:
            return "Racket";
        case ItemType::Court:
            return "Court";
        case ItemType::Clothes:
            return "Clothes";
    }
    return "Item";
}

void ShopItem::Init(int32_t newIndex) {
    index = newIndex;
    // A racket named "Pro" becomes "RacketPro". Ownership is stored under the id, so renaming an
    // item that relies on this changes its key.
    if (id.empty()) id = std::string(ItemTypeName(type)) + name;
}

void ShopItem::PrepareVisualisation(ItemStatBars& tab) const {
    tab.bar1.visible = false;
    tab.bar2.visible = false;
}

namespace {

void ReadString(const nlohmann::ordered_json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw std::invalid_argument(std::string(key) + ": not a string");
    out = it->get<std::string>();
}

}  // namespace

void ShopItem::ReadCommon(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw std::invalid_argument("item: not an object");
    ReadString(j, "name", name);
    ReadString(j, "spriteName", spriteName);
    ReadString(j, "id", id);
    auto it = j.find("price");
    if (it != j.end() && !it->is_null()) {
        if (!it->is_number_integer()) throw std::invalid_argument("price: not an integer");
        // Read as 64 bits so that a price such as 3000000000 is seen and refused instead of
        // wrapping.
        auto value = it->get<int64_t>();
        if (value < 0 || value > INT32_MAX) throw std::invalid_argument("price: must be 0 .. 2147483647");
        price = static_cast<int32_t>(value);
    }
}
