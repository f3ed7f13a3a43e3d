/*
 * Finds a country's rank by walking the national list in order.
 */
#include "social/Rankings.h"

const CountryRank* Rankings::RankForCountry(std::int32_t flag) const {
    for (const auto& entry : national)
        if (entry.flag == flag) return &entry;
    return nullptr;
}
