/*
 * Loads shoes from catalogue JSON and works out their speed and stamina bars. As with rackets,
 * Init widens static ranges over the catalogue and PrepareVisualisation scales against their
 * maxima, so all shoes must be initialised before a bar is drawn.
 */
#include "shop/catalogue/ShoeItem.h"

#include <stdexcept>

#include "physics/JsonFields.h"
#include "players/data/DataJson.h"
#include "shop/catalogue/StatBar.h"

MathEx::Range ShoeItem::speedRange{1000.0f, -1000.0f};
MathEx::Range ShoeItem::staminaRange{1000.0f, -1000.0f};

void ShoeItem::ResetRanges() {
    speedRange = MathEx::Range(1000.0f, -1000.0f);
    staminaRange = MathEx::Range(1000.0f, -1000.0f);
}

void ShoeItem::Init(int32_t newIndex) {
    ShopItem::Init(newIndex);
    Widen(speedRange, VisualSpeed());
    Widen(staminaRange, VisualStamina());
}

void ShoeItem::PrepareVisualisation(ItemStatBars& tab) const {
    tab.bar1 = {true, engine::tr("速度"), BarFill(shoesSpeed, speedRange.max)};
    // Default shoes score 6.5 + 10 = 16.5; with 22 as the catalogue's best, the bar fills to 0.75.
    tab.bar2 = {true, engine::tr("耐力"), BarFill(VisualStamina(), staminaRange.max)};
}

ShoeItem ShoeItem::FromJson(const nlohmann::ordered_json& j) {
    ShoeItem s;
    s.ReadCommon(j);
    json_fields::Read(j, "shoesSpeed", s.shoesSpeed);
    json_fields::Read(j, "shoesMinSpeed", s.shoesMinSpeed);
    if (auto it = j.find("shotsToMinSpeed"); it != j.end())
        data_json::Within("shotsToMinSpeed", [&] { s.shotsToMinSpeed = MathEx::Range::FromJson(*it); });
    // A speed of 0 would put the player at every target at once.
    if (!(s.shoesSpeed > 0.0f)) throw std::invalid_argument("shoesSpeed: must be above 0");
    // Both speed checks negate a "greater than", so NaN is refused along with zero and negatives.
    if (!(s.shoesMinSpeed > 0.0f)) throw std::invalid_argument("shoesMinSpeed: must be above 0");
    if (s.shotsToMinSpeed.min > s.shotsToMinSpeed.max)
        throw std::invalid_argument("shotsToMinSpeed: min above max");
    return s;
}
