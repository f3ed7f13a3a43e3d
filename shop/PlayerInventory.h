#pragma once
// What the player owns: shop items by id, the mode unlocks and the skill levels, over the owned
// list "playerInventory.bytes". The first item of every kind is owned from the start.
#include <string>
#include <string_view>

#include "shop/OwnedItems.h"
#include "shop/catalogue/ShopItem.h"

struct SkillBuyableItem {
    std::string key;  // "precission", "stillness" or "strength"
    int level = 0;    // position in the skill's list
    int price = 0;
};

class PlayerInventory {
public:
    static inline const std::string Filename = "playerInventory.bytes";
    enum class Item { EasyModeItem = 0, MediumModeItem = 1, HardModeItem = 2, NoAds = 3 };
    static std::string_view ItemName(Item item);

    OwnedItems owned{Filename};

    // Made and loaded on first use in each run of the game.
    static PlayerInventory& instance();

    bool isOwned(const ShopItem& item) const;
    // Records ownership only; paying is the profile's BuyItem.
    void buyItem(const ShopItem& item);
    bool isOwned(Item item) const;
    void buyItem(Item item);
    // Level L (L >= 1) of skill k is owned as k followed by L - 1; level 0 is the starting level.
    void buySkill(const SkillBuyableItem& item);
    void ResolvePotentialConflictsWithCloudData() { owned.ResolvePotentialConflictsWithCloudData(); }
};
