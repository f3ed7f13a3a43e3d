#pragma once
// One entry of the shop catalogue: what every kind of item (shoe, racket, court, look) shares, and
// the two stat bars the shop tab shows for it.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Text.h"

enum class ItemType : int32_t { Shoe = 0, Racket = 1, Court = 2, Clothes = 3 };

// "Shoe", "Racket", "Court", "Clothes": the prefix of generated ids.
std::string_view ItemTypeName(ItemType type);

// What an item puts on its shop tab: up to two labelled bars filled 0..1. The screen maps these onto
// its widgets, so the catalogue needs no user-interface code.
struct ItemStatBars {
    struct Bar {
        bool visible = false;
        engine::Text label;
        float fill = 0.0f;
    };
    Bar bar1;
    Bar bar2;
};

class ShopItem {
public:
    std::string name;  // as the catalogue writes it; shownName() is what a player reads
    int32_t price = 0;
    std::string spriteName;
    // The key stored among the owned items.
    std::string id;
    // Position within its kind, set by Init when the catalogue loads.
    int32_t index = 0;
    ItemType type = ItemType::Shoe;

    explicit ShopItem(ItemType type) : type(type) {}
    engine::Text shownName() const { return engine::trAsset("ShopItems_d1", name); }
    virtual ~ShopItem() = default;
    ShopItem(const ShopItem&) = default;
    ShopItem& operator=(const ShopItem&) = default;

    // Sets the index; an empty id becomes the type's name followed by the item's name.
    void Init(int32_t index);

    // The base shows no bars.
    virtual void PrepareVisualisation(ItemStatBars& tab) const;

protected:
    // Reads the shared fields; a present field of the wrong type throws std::invalid_argument.
    void ReadCommon(const nlohmann::ordered_json& j);
};
