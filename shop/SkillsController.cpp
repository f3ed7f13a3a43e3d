/*
 * Turns the skills data into one list of levels per skill and works out from the owned list which
 * level is active. The constructor fills the lists once; the active index is not cached but
 * derived afresh from PlayerInventory at each question. The next level for sale and the
 * affordability check build on that same index.
 */
#include "shop/SkillsController.h"

#include <algorithm>
#include <memory>

#include "core/PerRunSingleton.h"
#include "progression/profile/PlayerSettings.h"

namespace {
template <class T>
void AddLevels(std::vector<SkillBuyableItem>& out, const std::string& key, const std::vector<T>& list) {
    // Entry 0 is the starting level, kept so that positions and level numbers agree; buySkill
    // refuses it.
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back({key, static_cast<int>(i), list[i].price});
}

template <class T>
const T& Level(const std::vector<T>& list, int index) {
    // A key owned beyond the list (another device's newer data) must not read past it.
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

SkillsController* SkillsController::instance() {
    // Without its data asset there is no controller; the next call looks for the asset again.
    return PerRunSingleton<SkillsController>::Get([]() -> std::unique_ptr<SkillsController> {
        const SkillsParams* params = SkillsParams::instance();
        return params ? std::make_unique<SkillsController>(*params) : nullptr;
    });
}

// Only the address of params is kept, so the data must outlive the controller.
SkillsController::SkillsController(const SkillsParams& params) : skills(&params) {
    AddLevels(buyableItems[PrecissionKey], PrecissionKey, params.precission);
    AddLevels(buyableItems[StrengthKey], StrengthKey, params.strength);
    AddLevels(buyableItems[StillnessKey], StillnessKey, params.stillness);
}

int SkillsController::countFor(const std::string& key) const {
    auto it = buyableItems.find(key);
    return it == buyableItems.end() ? 0 : static_cast<int>(it->second.size());
}

int SkillsController::activeIndexForKey(const std::string& key, int count) const {
    int owned = PlayerInventory::instance().owned.maxOwnedIndexOf(key, count);
    // An owned index is one below its level: with index 2 owned, level 3 is active. The result may
    // equal count, one past the last entry; Level() pulls that back and nextBuyableItemForKey
    // answers null.
    return std::clamp(owned + 1, 0, std::max(count, 0));
}

bool SkillsController::isMaxLevelReachedForKey(const std::string& key, int count) const {
    return activeIndexForKey(key, count) >= count - 1;
}

const SkillsParams::PrecissionParam& SkillsController::activePrecission() const {
    return Level(skills->precission, activeIndexForKey(PrecissionKey, countFor(PrecissionKey)));
}

const SkillsParams::StrengthParam& SkillsController::activeStrength() const {
    return Level(skills->strength, activeIndexForKey(StrengthKey, countFor(StrengthKey)));
}

const SkillsParams::StillnessParam& SkillsController::activeStillness() const {
    return Level(skills->stillness, activeIndexForKey(StillnessKey, countFor(StillnessKey)));
}

const SkillBuyableItem* SkillsController::nextBuyableItemForKey(const std::string& key) const {
    auto it = buyableItems.find(key);
    if (it == buyableItems.end()) return nullptr;
    int next = activeIndexForKey(key, static_cast<int>(it->second.size())) + 1;
    // The pointer leads into buyableItems and is good only while that list stays unchanged.
    return next < static_cast<int>(it->second.size()) ? &it->second[next] : nullptr;
}

bool SkillsController::isAnyItemBuyable() const {
    int coins = PlayerSettings::instance().Model().coins;
    for (const auto& [key, levels] : buyableItems) {
        const SkillBuyableItem* next = nextBuyableItemForKey(key);
        // Skills at their top level give null and are passed over.
        if (next && next->price <= coins) return true;
    }
    return false;
}
