#pragma once
// The shop catalogue: shoes, rackets, courts and looks, loaded once from the data asset
// "ShopItems_d1". Players, the match scene and the shop screens read their equipment from it by
// index; the entries never change after loading.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "physics/MathEx.h"
#include "shop/catalogue/CourtItem.h"
#include "shop/catalogue/LookItem.h"
#include "shop/catalogue/RacketItem.h"
#include "shop/catalogue/ShoeItem.h"

class ShopItems {
public:
    std::vector<ShoeItem> shoes;
    std::vector<RacketItem> rackets;
    std::vector<CourtItem> courts;
    std::vector<LookItem> looks;
    // Shoes, then rackets, courts and looks.
    std::vector<const ShopItem*> allItems;

    ShopItems() = default;
    ShopItems(const ShopItems&) = delete;  // allItems points into the lists
    ShopItems& operator=(const ShopItems&) = delete;

    // Loads and initialises the catalogue on first use.
    static ShopItems& instance();
    // Forgets the loaded catalogue (tests that switch data roots).
    static void Unload();

    // Builds a catalogue: bad entries are logged and left out, and a kind left empty gets one free
    // plain item so every lookup finds something. Initialises every item (shoes, rackets, looks,
    // courts, each by its position) and the shared bar ranges.
    static std::unique_ptr<ShopItems> FromJson(const nlohmann::ordered_json& j);

    // The entry at |i| modulo the list's length: any integer selects an entry.
    const ShoeItem& GetShoe(int i) const;
    const RacketItem& GetRacket(int i) const;
    const CourtItem& GetCourt(int i) const;
    const LookItem& GetLook(int i) const;

    static float QualityOfItemProperty(const MathEx::Range& range) { return range.avg(); }

    // Putting an item into use, and what needs the profile or the owned items, is shop/ShopItemsUse.h.
};
