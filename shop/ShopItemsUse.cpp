// The catalogue's questions that need the profile and the owned items.
#include "progression/PlayerSettings.h"
#include "shop/PlayerInventory.h"
#include "shop/ShopItems.h"

void ShopItems::useItem(const ShopItem* item) {
    if (item) PlayerSettings::instance().UseItem(*item);
}

bool ShopItems::isUsedItem(const ShopItem& item) {
    return PlayerSettings::instance().IndexOfUsedItem(item.type) == item.index;
}

bool ShopItems::isAnyItemBuyable() const {
    const int coins = PlayerSettings::instance().Model().coins;
    const PlayerInventory& inventory = PlayerInventory::instance();
    for (const ShopItem* item : allItems)
        if (item && !inventory.isOwned(*item) && item->price <= coins) return true;
    return false;
}
