/*
 * Loads the career ladder from its asset, keeps one copy for the whole program, and answers
 * questions about groups, prizes, fees and stars. Parsing works from the inside out: the readers
 * for single entries throw on bad data, and ReadList catches that, logs it and drops just that
 * entry. Ids are assigned next, and the links from opponents to groups are set at the very end.
 * Progress is not kept in the ladder; opponents read and write their stars through CareerBackend
 * under their id.
 */
#include "progression/CareerGameMode.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "players/data/DataJson.h"
#include "players/data/PlayerDeffinition.h"
#include "progression/CareerBackend.h"
#include "progression/profile/PlayerSettings.h"
#include "shop/catalogue/ShopItems.h"

namespace {

// The flag is separate from the pointer because a null ladder is also a valid result of loading:
// it marks a failed attempt that should not be repeated.
struct Slot {
    std::unique_ptr<CareerGameMode> ladder;
    bool loaded = false;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

// A missing key leaves the default already in out, while a key with a wrong or oversized value
// throws, which makes ReadList drop the whole entry.
void ReadInt(const nlohmann::ordered_json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + " is not a whole number");
    auto v = engine::json::ToInt32(*it);
    if (!v) throw std::invalid_argument(std::string(key) + " is out of range");
    out = *v;
}

void ReadNonNegative(const nlohmann::ordered_json& j, const char* key, int& out) {
    // The sign is checked after reading: "balls": -5 throws here and the opponent is left out,
    // while a missing key keeps its default of 0.
    ReadInt(j, key, out);
    if (out < 0) throw std::invalid_argument(std::string(key) + " is negative");
}

CareerPrize PrizeFromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw std::invalid_argument("not an object");
    CareerPrize prize;
    data_json::ReadString(j, "name", prize.name);
    data_json::ReadString(j, "spriteName", prize.spriteName);
    static constexpr std::string_view kTypes[] = {"League", "ShopItemShoe", "ShopItemRacket"};
    int type = 0;
    data_json::ReadEnum(j, "prizeType", kTypes, 3, type);
    // The range is checked before the cast, so prizeType is one of the three enumerators from here
    // on.
    if (type < 0 || type > 2) throw std::invalid_argument("prizeType is out of range");
    prize.prizeType = static_cast<PrizeType>(type);
    // Only the lower bound is checked here. The upper one depends on the shop's lists and is
    // checked in PrizeName.
    ReadNonNegative(j, "shopItemIndex", prize.shopItemIndex);
    return prize;
}

CareerPlayer PlayerFromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw std::invalid_argument("not an object");
    CareerPlayer player;
    // Read first, because the description below looks up the opponent's name by this index.
    ReadNonNegative(j, "playerDef", player.playerDef);
    ReadInt(j, "oneStar", player.oneStar);
    ReadInt(j, "twoStars", player.twoStars);
    ReadInt(j, "threeStars", player.threeStars);
    ReadNonNegative(j, "balls", player.balls);
    ReadNonNegative(j, "winBalls", player.winBalls);
    ReadInt(j, "gamesInSet", player.gamesInSet);
    ReadInt(j, "pointsIngame", player.pointsIngame);
    // A match nobody can win would never end.
    if (player.gamesInSet < 1) throw std::invalid_argument("gamesInSet must be at least 1");
    if (player.pointsIngame < 1) throw std::invalid_argument("pointsIngame must be at least 1");
    // Written from the thresholds themselves, so the text always says how the stars are given.
    player.description = CareerPlayer::DescribeStars(
        PlayerDeffinition::ShownName(PlayerDeffinition::instance().definitionForIndex(player.playerDef).name),
        player);
    return player;
}

// A missing key gives an empty list without a log entry, and a value that is not a list gives an
// empty one with it. An element that throws is left out, so later elements move up in the result
// while messages keep their index in the data. The path passed to read lets nested lists report
// places such as PlayerCareer.groups[2].playerDefs[0].
template <class T, class F>
std::vector<T> ReadList(const nlohmann::ordered_json& j, const char* key, const std::string& where, F read) {
    std::vector<T> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) {
        engine::Log::Error("[career] " + where + "." + key + " is not a list");
        return out;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        try {
            out.push_back(read((*it)[i], at));
        } catch (const std::exception& e) {
            engine::Log::Error("[career] PlayerCareer: leaving out " + at + ": " + e.what());
        }
    }
    return out;
}

}  // namespace

const std::string& CareerPlayer::id() const {
    return id_;
}

int CareerPlayer::stars() const {
    auto* stage = CareerBackend::instance().passedStage(id_);
    return stage ? stage->stars : 0;
}

// This is const because the stars live in the backend, not in this object. The value is written as
// given, creating the stage if needed, and saved at once.
void CareerPlayer::stars(int value) const {
    CareerBackend& backend = CareerBackend::instance();
    backend.createOrGetStage(id_).stars = value;
    backend.Save();
}

int CareerPlayer::timesPlayedBeforeDominated() const {
    auto* stage = CareerBackend::instance().passedStage(id_);
    return stage ? stage->timesPlayed : 0;
}

// all_of is true for an empty range, so a group without opponents counts as passed, and likewise
// as dominated.
bool CareerGroup::isPassed() const {
    return std::all_of(playerDefs.begin(), playerDefs.end(),
                       [](const CareerPlayer& p) { return p.stars() > 0; });
}

bool CareerGroup::isDominated() const {
    return std::all_of(playerDefs.begin(), playerDefs.end(),
                       [](const CareerPlayer& p) { return p.stars() > 2; });
}

engine::Text CareerGroup::GetPrizeName() const {
    return prizes.empty() ? engine::Text() : PrizeName(prizes.front());
}

// An index past the end of the shop's list gives an empty text instead of reading outside it.
// League prizes take the name written in the ladder.
engine::Text CareerGroup::PrizeName(const CareerPrize& prize) {
    const ShopItems& shop = ShopItems::instance();
    switch (prize.prizeType) {
        case PrizeType::ShopItemShoe:
            return prize.shopItemIndex < static_cast<int>(shop.shoes.size())
                       ? shop.shoes[prize.shopItemIndex].shownName()
                       : engine::Text();
        case PrizeType::ShopItemRacket:
            return prize.shopItemIndex < static_cast<int>(shop.rackets.size())
                       ? shop.rackets[prize.shopItemIndex].shownName()
                       : engine::Text();
        default:
            return engine::trAsset("PlayerCareer_d1", prize.name);
    }
}

CareerGameMode* CareerGameMode::instance() {
    Slot& slot = TheSlot();
    if (!slot.loaded) {
        // Set before loading starts, so a missing or unusable asset is tried once and later calls
        // return null without reading it again.
        slot.loaded = true;
        if (auto json = engine::Resources::LoadJson("PlayerCareer_d1")) {
            slot.ladder = FromJson(*json);
        } else {
            engine::Log::Error("[career] The career ladder \"PlayerCareer_d1\" is missing");
        }
    }
    return slot.ladder.get();
}

// Destroys the ladder, so pointers to its groups and opponents obtained earlier must not be used
// afterwards.
void CareerGameMode::Unload() {
    TheSlot() = Slot{};
}

// Marking the slot as loaded keeps instance() from reading the asset over the installed ladder,
// even when that ladder is null.
void CareerGameMode::Install(std::unique_ptr<CareerGameMode> ladder) {
    TheSlot().ladder = std::move(ladder);
    TheSlot().loaded = true;
}

std::unique_ptr<CareerGameMode> CareerGameMode::FromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object() || !j.contains("groups")) {
        engine::Log::Error("[career] PlayerCareer: expected an object with \"groups\"");
        return nullptr;
    }
    auto ladder = std::make_unique<CareerGameMode>();
    // One set serves all groups, since stage records are keyed by the id alone. Different groups
    // can produce the same id: group "A" with definition 11 and group "A1" with definition 1 both
    // give "A11".
    std::unordered_set<std::string> ids;
    ladder->groups = ReadList<CareerGroup>(
        j, "groups", "PlayerCareer", [&](const nlohmann::ordered_json& g, const std::string& at) {
            if (!g.is_object()) throw std::invalid_argument("not an object");
            CareerGroup group;
            data_json::ReadString(g, "name", group.name);
            auto players = ReadList<CareerPlayer>(
                g, "playerDefs", at,
                [](const nlohmann::ordered_json& p, const std::string&) { return PlayerFromJson(p); });
            for (auto& player : players) {
                player.id_ = group.name + std::to_string(player.playerDef);
                // insert reports false for an id already taken, so the first opponent in ladder
                // order keeps it.
                if (!ids.insert(player.id_).second) {
                    engine::Log::Error("[career] PlayerCareer: leaving out a second opponent with the id " +
                                       player.id_ + " in " + at);
                    continue;
                }
                group.playerDefs.push_back(std::move(player));
            }
            group.prizes = ReadList<CareerPrize>(
                g, "prizes", at,
                [](const nlohmann::ordered_json& p, const std::string&) { return PrizeFromJson(p); });
            return group;
        });
    if (auto layouts = j.find("previousLayouts"); layouts != j.end())
        ladder->previousLayouts = ReadCareerLayouts(*layouts);
    // Must come last: while the list is being built, groups are moved as it grows, and a pointer
    // taken earlier would lead to the old place.
    ladder->Link();
    return ladder;
}

namespace {
// What earns `stars` stars: a win, or a win by at least `difference` points (StarsForScore); a
// win always beats by one.
engine::Text StarCondition(int difference, int stars) {
    // A threshold of 1 or less asks for nothing beyond winning, so the text mentions no number; a
    // threshold of 5 names the 5 points.
    if (difference <= 1) {
        switch (stars) {
            case 1:
                return engine::tr("赢球得一颗星");
            case 2:
                return engine::tr("赢球得两颗星");
            default:
                return engine::tr("赢球得三颗星");
        }
    }
    switch (stars) {
        case 1:
            return engine::trn("至少赢 {1} 分得一颗星", difference).arg(difference);
        case 2:
            return engine::trn("至少赢 {1} 分得两颗星", difference).arg(difference);
        default:
            return engine::trn("至少赢 {1} 分得三颗星", difference).arg(difference);
    }
}
}  // namespace

engine::Text CareerPlayer::DescribeStars(const engine::Text& opponentName, const CareerPlayer& p) {
    return engine::tr("与{1}对战：{2}，{3}，{4}")
        .arg(opponentName)
        .arg(StarCondition(p.oneStar, 1))
        .arg(StarCondition(p.twoStars, 2))
        .arg(StarCondition(p.threeStars, 3));
}

// The pointers lead into the groups vector, so adding or moving groups later requires linking
// again.
void CareerGameMode::Link() {
    for (auto& group : groups)
        for (auto& player : group.playerDefs) player.group = &group;
}

const CareerGroup* CareerGameMode::group(int index) const {
    if (index < 0 || index >= static_cast<int>(groups.size())) return nullptr;
    return &groups[index];
}

// Index 0 is answered before any lookup. For other values group() returns null outside the list,
// so both negative indexes and one just past the end are closed: with three groups, index 3 has a
// group before it but none of its own.
bool CareerGameMode::isGroupOpen(int index) const {
    if (index == 0) return true;
    const CareerGroup* before = group(index - 1);
    return before && group(index) && before->isPassed();
}

const CareerPlayer* CareerGameMode::playerForId(const std::string& id) const {
    for (const auto& group : groups)
        for (const auto& player : group.playerDefs)
            if (player.id() == id) return &player;
    return nullptr;
}

// Only the first group decides this, and an empty ladder counts as not won.
bool CareerGameMode::isLeagueWon() const {
    return !groups.empty() && groups.front().isPassed();
}

bool CareerGameMode::HasEnoughMoneyForMatch() const {
    for (const auto& group : groups) {
        // Passed groups are skipped, and the first one not yet passed decides the answer; later
        // groups are not looked at.
        if (group.isPassed()) continue;
        int cheapest = 100000;
        // A group that is not passed has at least one opponent without stars, so at least one fee
        // is compared here. Opponents already at three stars do not count towards the cheapest
        // fee.
        for (const auto& player : group.playerDefs)
            if (player.stars() < 3) cheapest = std::min(cheapest, player.balls);
        return PlayerSettings::instance().Model().coins > cheapest;
    }
    return false;
}

// Thresholds are tried from the highest down, so equal ones give the larger reward. With the
// defaults 0, 1 and 1, a score of 1 earns three stars, 0 earns one and -3 earns none.
int CareerGameMode::StarsForScore(int score, const CareerPlayer& player) {
    if (score >= player.threeStars) return 3;
    if (score >= player.twoStars) return 2;
    if (score >= player.oneStar) return 1;
    return 0;
}
