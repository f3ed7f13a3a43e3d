#pragma once
// A court in the shop: the texture put on the table. Courts show no stat bars.
#include <string>

#include "shop/catalogue/ShopItem.h"

class CourtItem : public ShopItem {
public:
    std::string textureName;

    CourtItem() : ShopItem(ItemType::Court) {}
    static CourtItem FromJson(const nlohmann::ordered_json& j);
};
