/*
 * Reads the earlier groupings of the ladder and copies stars earned under ids that are gone to the
 * opponents that took their places. Each earlier layout is compared directly with the current
 * ladder, not with the layout after it. The work is done on the record passed in, without saving
 * it or updating any index, so a caller that gets a result above zero must do both.
 */
#include "progression/CareerLayouts.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Json.h"
#include "engine/Log.h"
#include "progression/CareerGameMode.h"
#include "storage/Records.h"

namespace {

// This is stricter than reading the ladder itself: name and playerDefs are both required, and one
// bad definition rejects the whole group. Dropping just that definition would shift the ones after
// it and pair them with the wrong opponents.
CareerLayoutGroup LayoutGroupFromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw std::invalid_argument("not an object");
    CareerLayoutGroup group;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) throw std::invalid_argument("name is not a text");
    group.name = name->get<std::string>();
    auto defs = j.find("playerDefs");
    if (defs == j.end() || !defs->is_array()) throw std::invalid_argument("playerDefs is not a list");
    for (const auto& d : *defs) {
        auto v = d.is_number_integer() ? engine::json::ToInt32(d) : std::nullopt;
        if (!v || *v < 0) throw std::invalid_argument("playerDefs holds something other than a definition");
        group.playerDefs.push_back(*v);
    }
    return group;
}

// The pointer is valid only until a stage is added to the record.
MyCarrerStageDAO* StageNamed(MyCarrerDAO& record, const std::string& id) {
    auto it = std::find_if(record.stages.begin(), record.stages.end(),
                           [&](const MyCarrerStageDAO& s) { return s.name == id; });
    return it == record.stages.end() ? nullptr : &*it;
}

}  // namespace

std::vector<CareerLayout> ReadCareerLayouts(const nlohmann::ordered_json& list) {
    std::vector<CareerLayout> layouts;
    if (!list.is_array()) {
        engine::Log::Error("[career] PlayerCareer.previousLayouts is not a list");
        return layouts;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& layout = list[i];
        auto groups = layout.is_object() ? layout.find("groups") : layout.end();
        // The tests run in this order so that groups is dereferenced only when it was really
        // found.
        if (!layout.is_object() || groups == layout.end() || !groups->is_array()) {
            engine::Log::Error("[career] PlayerCareer.previousLayouts[" + std::to_string(i) +
                               "] is not an object with \"groups\"");
            continue;
        }
        CareerLayout read;
        for (std::size_t g = 0; g < groups->size(); ++g) {
            try {
                read.push_back(LayoutGroupFromJson((*groups)[g]));
            } catch (const std::exception& e) {
                engine::Log::Error("[career] PlayerCareer: leaving out previousLayouts[" + std::to_string(i) +
                                   "].groups[" + std::to_string(g) + "]: " + e.what());
            }
        }
        // A layout is kept even if all its groups were left out; an empty one has nothing to
        // carry.
        layouts.push_back(std::move(read));
    }
    return layouts;
}

// Returns how many times a stage was raised. The old stages stay as they are, and running it again
// on the same record and ladder raises nothing, because each target then has at least the stars of
// its source.
int CarryStarsToLayout(MyCarrerDAO& record, const CareerGameMode& ladder) {
    int raised = 0;
    for (const CareerLayout& layout : ladder.previousLayouts)
        for (const CareerLayoutGroup& before : layout) {
            // Groups are matched by exact name, so a group whose name is no longer in the ladder
            // carries nothing.
            auto now = std::find_if(ladder.groups.begin(), ladder.groups.end(),
                                    [&](const CareerGroup& g) { return g.name == before.name; });
            if (now == ladder.groups.end()) continue;
            std::unordered_set<std::string> nowIds, beforeIds;
            for (const CareerPlayer& p : now->playerDefs) nowIds.insert(p.id());
            for (int d : before.playerDefs) beforeIds.insert(before.name + std::to_string(d));
            // Only the ids that changed pair up; they are in the order each layout lists them.
            std::vector<std::string> left, came;
            // If group "G" had definitions 1, 2, 3 and now has 1, 4, 3, 5, then left is G2 and
            // came is G4, G5. G2's stars go to G4, and G5 gets nothing.
            for (int d : before.playerDefs)
                if (const std::string id = before.name + std::to_string(d); !nowIds.count(id))
                    left.push_back(id);
            for (const CareerPlayer& p : now->playerDefs)
                if (!beforeIds.count(p.id())) came.push_back(p.id());
            // Pairing stops at the shorter list, so surplus old ids have no target and surplus new
            // ones start without stars.
            for (std::size_t k = 0; k < std::min(left.size(), came.size()); ++k) {
                const MyCarrerStageDAO* from = StageNamed(record, left[k]);
                if (!from || from->stars <= 0) continue;
                // Copied by value because the push_back below may move the stages and leave from
                // pointing at freed memory.
                const MyCarrerStageDAO carried = *from;
                MyCarrerStageDAO* to = StageNamed(record, came[k]);
                if (!to) {
                    record.stages.push_back(MyCarrerStageDAO{came[k], 0, 0, 0});
                    to = &record.stages.back();
                }
                // Progress is only ever raised: 2 stars replace 1, but leave 3 untouched. A stage
                // just added has 0 and always passes on, since the source has at least 1.
                if (to->stars >= carried.stars) continue;
                to->stars = carried.stars;
                // The larger value is kept for these fields too, so better results already made
                // against the new opponent are not lost.
                to->bestScore = std::max(to->bestScore, carried.bestScore);
                to->timesPlayed = std::max(to->timesPlayed, carried.timesPlayed);
                ++raised;
            }
        }
    return raised;
}
