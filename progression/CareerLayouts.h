#pragma once
// Earlier layouts of the career ladder, kept as data beside it, so a stored record made on one of
// them keeps what the player earned when groups change their opponents. Progress is stored per
// opponent id (group name and definition); an opponent that stays in its group keeps its own
// record, and the opponents that left a group hand their stars to the ones that came in, by
// position. A group passed before therefore stays passed (as long as it did not grow), its prizes
// are not handed out again, and no record is ever removed.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct MyCarrerDAO;
class CareerGameMode;

struct CareerLayoutGroup {
    std::string name;
    std::vector<int> playerDefs;  // in the order the group listed them
};

using CareerLayout = std::vector<CareerLayoutGroup>;

// {"groups": [{"name": ..., "playerDefs": [3, 4, ...]}, ...]} per layout; bad entries are logged
// and left out.
std::vector<CareerLayout> ReadCareerLayouts(const nlohmann::ordered_json& list);

// Carries the stars (and best score and times played, keeping the higher of each) recorded under
// ids of an earlier layout onto the ladder's groups as now laid out. Running it again changes
// nothing: the ids it reads are no longer played. Returns how many stage records it raised.
int CarryStarsToLayout(MyCarrerDAO& record, const CareerGameMode& ladder);
