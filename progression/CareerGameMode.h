#pragma once
// The career ladder: computer opponents in groups, each with an entry fee, a match format and the
// point differences that earn one to three stars. The ladder is fixed data (the asset
// "PlayerCareer_d1"); the player's progress on it is the career backend's. This also turns a
// finished career match into stars, experience, prizes and rankings points.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "progression/CareerLayouts.h"

class CareerGroup;

enum class PrizeType : int { League = 0, ShopItemShoe = 1, ShopItemRacket = 2 };

struct CareerPrize {
    std::string name;  // the league's prize is named in the ladder; shop items by the shop
    std::string spriteName;
    PrizeType prizeType = PrizeType::League;
    int shopItemIndex = 0;
};

class CareerPlayer {
public:
    int playerDef = 0;
    int oneStar = 0;
    int twoStars = 1;
    int threeStars = 1;
    int balls = 0;  // the entry fee; also feeds the experience of a match
    // Paid once, with the first win against this opponent (its first star).
    int winBalls = 0;
    int gamesInSet = 4;
    int pointsIngame = 21;
    // Made from the star thresholds when the ladder is loaded (not read from the data).
    engine::Text description;
    const CareerGroup* group = nullptr;
    static engine::Text DescribeStars(const engine::Text& opponentName, const CareerPlayer& p);

    // The group's name followed by playerDef: the key of the opponent's stage record.
    const std::string& id() const;
    int stars() const;
    // Stars never fall: callers pass the larger value (see CereerGameComplete).
    void stars(int value) const;
    bool isDominated() const { return stars() > 2; }
    int timesPlayedBeforeDominated() const;

private:
    friend class CareerGameMode;
    std::string id_;
};

class CareerGroup {
public:
    std::string name;  // as the ladder writes it (stage records are keyed by it)
    engine::Text shownName() const { return engine::trAsset("PlayerCareer_d1", name); }
    std::vector<CareerPlayer> playerDefs;
    std::vector<CareerPrize> prizes;

    bool isPassed() const;
    bool isDominated() const;
    // The first prize's name as a player reads it; empty without prizes.
    engine::Text GetPrizeName() const;
    // Any prize's name as a player reads it.
    static engine::Text PrizeName(const CareerPrize& prize);
};

struct GameComplete {
    int stars = 0;
    bool isGroupPassed = false;
    const CareerPlayer* opponent = nullptr;
    bool playerPassed = false;
    int startingScore = 0;
    int addedScore = 0;
    int addedCountryScore = 0;
    int addedBalls = 0;  // the opponent's winBalls when this match passed it
};

class CareerGameMode {
public:
    std::vector<CareerGroup> groups;
    // The layouts the groups had before, oldest first ("previousLayouts"): stored progress made on
    // them is carried onto the groups as they are now (see CareerLayouts.h).
    std::vector<CareerLayout> previousLayouts;

    CareerGameMode() = default;
    CareerGameMode(const CareerGameMode&) = delete;  // opponents point at their groups
    CareerGameMode& operator=(const CareerGameMode&) = delete;

    // Loaded from "PlayerCareer_d1" on first use; null when the asset is missing or unusable.
    static CareerGameMode* instance();
    // Forgets the loaded ladder (tests that switch data roots or install their own).
    static void Unload();
    static void Install(std::unique_ptr<CareerGameMode> ladder);

    // Bad groups, opponents and prizes are logged and left out; an opponent whose id another one
    // already has is left out too, since the two would share one progress record.
    static std::unique_ptr<CareerGameMode> FromJson(const nlohmann::ordered_json& j);

    bool isLeagueWon() const;
    bool HasEnoughMoneyForMatch() const;
    static int StarsForScore(int score, const CareerPlayer& player);
    GameComplete CereerGameComplete(bool isHumanWin, int scoreDifference, const CareerPlayer& player);
    static void OpenPrizes(const std::vector<CareerPrize>& prizes);

    // The group at that position, null outside the list.
    const CareerGroup* group(int index) const;
    // The first group is always open; each later one once the one before it is passed.
    bool isGroupOpen(int index) const;
    const CareerPlayer* playerForId(const std::string& id) const;

private:
    void Link();
};
