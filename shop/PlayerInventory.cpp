/*
 * Answers ownership questions and records purchases by turning each item, unlock or skill level
 * into a string key in one owned list. Catalogue items use their id, unlocks their enumerator's
 * name and skills an indexed key; no coins change here.
 */
#include "shop/PlayerInventory.h"

#include <memory>

#include "core/PerRunSingleton.h"
#include "engine/Log.h"

std::string_view PlayerInventory::ItemName(Item item) {
    switch (item) {
        case Item::EasyModeItem:
            return "EasyModeItem";
        case Item::MediumModeItem:
            return "MediumModeItem";
        case Item::HardModeItem:
            return "HardModeItem";
        case Item::NoAds:
            return "NoAds";
    }
    return "";
}

PlayerInventory& PlayerInventory::instance() {
    return PerRunSingleton<PlayerInventory>::Get();
}

bool PlayerInventory::isOwned(const ShopItem& item) const {
    // Index 0 is also the value before Init, so an item not yet initialised counts as owned.
    return item.index == 0 || owned.isOwned(item.id);
}

void PlayerInventory::buyItem(const ShopItem& item) {
    owned.addToOwned(item.id);
}

bool PlayerInventory::isOwned(Item item) const {
    return owned.isOwned(std::string(ItemName(item)));
}

void PlayerInventory::buyItem(Item item) {
    owned.addToOwned(std::string(ItemName(item)));
}

void PlayerInventory::buySkill(const SkillBuyableItem& item) {
    if (item.level < 1) {
        // The starting level is everyone's; "strength-1" would be a key nothing reads.
        engine::Log::Warning("[shop] Skill level " + std::to_string(item.level) + " of " + item.key +
                             " cannot be bought");
        return;
    }
    // Buying level 3 of "strength" records index 2; SkillsController adds the one back.
    owned.addIndexedItemToOwned(item.key, item.level - 1);
}
