#pragma once
// The skill levels the player owns (precision, strength, stillness) over the skills data: the
// active level of each, the next level for sale and whether any is affordable.
#include <map>
#include <string>
#include <vector>

#include "players/data/SkillsParams.h"
#include "shop/PlayerInventory.h"

class SkillsController {
public:
    static inline const std::string PrecissionKey = "precission";
    static inline const std::string StrengthKey = "strength";
    static inline const std::string StillnessKey = "stillness";

    const SkillsParams* skills = nullptr;
    std::map<std::string, std::vector<SkillBuyableItem>> buyableItems;

    // Null when the skills data is missing: the controller cannot exist without it.
    static SkillsController* instance();
    explicit SkillsController(const SkillsParams& params);

    int activeIndexForKey(const std::string& key, int count) const;
    bool isMaxLevelReachedForKey(const std::string& key, int count) const;
    const SkillsParams::PrecissionParam& activePrecission() const;
    const SkillsParams::StrengthParam& activeStrength() const;
    const SkillsParams::StillnessParam& activeStillness() const;
    // The level above the active one, null at the top.
    const SkillBuyableItem* nextBuyableItemForKey(const std::string& key) const;
    bool isAnyItemBuyable() const;

private:
    int countFor(const std::string& key) const;
};
