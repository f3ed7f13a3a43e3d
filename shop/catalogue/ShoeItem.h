#pragma once
// Shoes in the shop: how fast the player runs at the start of a point, how slow when tired, and
// over how many strokes of the point the speed falls. Shop bars: speed and stamina.
#include "physics/MathEx.h"
#include "shop/catalogue/ShopItem.h"

class ShoeItem : public ShopItem {
public:
    float shoesSpeed = 15.0f;
    float shoesMinSpeed = 10.0f;
    MathEx::Range shotsToMinSpeed{3.0f, 10.0f};

    static MathEx::Range speedRange;
    static MathEx::Range staminaRange;
    static void ResetRanges();

    ShoeItem() : ShopItem(ItemType::Shoe) {}

    void Init(int32_t index);
    float VisualSpeed() const { return shoesSpeed; }
    // The mean stroke count before tiring plus the tired speed: both keep a player running.
    float VisualStamina() const { return shotsToMinSpeed.avg() + shoesMinSpeed; }
    void PrepareVisualisation(ItemStatBars& tab) const override;

    // Throws std::invalid_argument naming the field on bad data (speeds must be above 0).
    static ShoeItem FromJson(const nlohmann::ordered_json& j);
};
