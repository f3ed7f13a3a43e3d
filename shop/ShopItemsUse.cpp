/*
 * Joins the catalogue to the profile and the inventory: putting an item into use goes to the
 * profile, and affordability sets the prices of unowned items against the profile's coins.
 */
#include "shop/ShopItemsUse.h"

#include "progression/profile/PlayerSettings.h"
#include "shop/PlayerInventory.h"
#include "shop/catalogue/ShopItems.h"

namespace shop_items {

void useItem(const ShopItem* item) {
    if (item) PlayerSettings::instance().UseItem(*item);
}

bool isUsedItem(const ShopItem& item) {
    return PlayerSettings::instance().IndexOfUsedItem(item.type) == item.index;
}

bool isAnyItemBuyable(const ShopItems& catalogue) {
    const int coins = PlayerSettings::instance().Model().coins;
    const PlayerInventory& inventory = PlayerInventory::instance();
    for (const ShopItem* item : catalogue.allItems)
        if (item && !inventory.isOwned(*item) && item->price <= coins) return true;
    return false;
}

}  // namespace shop_items
