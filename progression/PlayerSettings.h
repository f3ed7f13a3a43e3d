#pragma once
// The player's profile: the balls wallet, experience and rank, equipment in use, tutorial and
// prompt flags and online statistics. Loaded once per run, saved after every change it makes,
// and merged with the cloud copy when one arrives.
#include <array>
#include <cstdint>
#include <string>

#include "shop/ShopItem.h"
#include "storage/Records.h"

class PlayerSettings {
public:
    static inline const std::string PlayerFilename = "player.bytes";
    static const std::array<std::string, 7> rankNames;

    // Every other part reads and changes these fields directly, then calls Save().
    MyPlayerModel model;
    MyPlayerModel& Model() { return model; }

    // Made and initialised on first use in each run of the game.
    static PlayerSettings& instance();

    void Init();
    void Save();

    bool CanBuyItemWithPrice(int price) const { return model.coins >= price; }
    // Balls earned (a reward, a result); a negative amount earns nothing.
    void Earn(std::int64_t balls);
    // Entry fees and other prices: the wallet never goes below zero.
    void BuyItem(int price);
    // A shop item: nothing happens without enough balls; the item is not put into use.
    void BuyItem(const ShopItem& item);
    void UseItem(const ShopItem& item);
    int IndexOfUsedItem(ItemType type) const;

    float winPercent() const;
    int TotalGamesPlayed() const { return model.leagueGamesPlayed + model.arcadeGamesPlayed; }
    static int CoinsForLike() { return 15; }
    bool CanAskForRateAppOnStart() const;

    void OnMessage(const std::string& message);
    // Merges every store's record with its cloud copy: the profile first, then the other stores
    // in their fixed order (CloudMergeSteps).
    void ResolvePotentialConflictsWithCloudData();
    void ResolveMyPotentialConflictsWithCloudData();

    // Ranks 0..10 from the experience score.
    int Rank() const;
    bool isMaxRankReached() const { return Rank() > 9; }
    float RankProgress() const;
    static std::string NameForRank(int rank);
    static int ScoreNeededForRank(int rank);

private:
    void AddCoins(long long amount);
};
