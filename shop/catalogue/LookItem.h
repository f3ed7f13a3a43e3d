#pragma once
// A look in the shop: which outfit the player's model wears. Looks show no stat bars.
#include "shop/catalogue/ShopItem.h"

class LookItem : public ShopItem {
public:
    int32_t lookIndex = 0;

    LookItem() : ShopItem(ItemType::Clothes) {}
    static LookItem FromJson(const nlohmann::ordered_json& j);
};
