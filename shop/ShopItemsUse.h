#pragma once
// The catalogue's questions that need the profile and the owned items. They live above both, so
// the catalogue itself stays below the players, the profile and the shop that all read it.
class ShopItem;
class ShopItems;

namespace shop_items {

// Puts an item into use through the profile; null does nothing.
void useItem(const ShopItem* item);
// The item is the one in use for its kind.
bool isUsedItem(const ShopItem& item);
// Some item of the catalogue is not owned yet and costs at most the wallet.
bool isAnyItemBuyable(const ShopItems& catalogue);

}  // namespace shop_items
