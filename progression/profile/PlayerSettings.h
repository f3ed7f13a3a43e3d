#pragma once
// The player's profile: the balls wallet, experience and rank, equipment in use, tutorial and
// prompt flags and online statistics. Loaded once per run, saved after every change it makes,
// and merged with the cloud copy when one arrives.
#include <array>
#include <cstdint>
#include <string>

#include "shop/catalogue/ShopItem.h"
#include "storage/Records.h"

class PlayerSettings {
public:
    static inline const std::string PlayerFilename = "player.bytes";
    static const std::array<std::string, 7> rankNames;

    // Made and initialised on first use in each run of the game.
    static PlayerSettings& instance();

    // The profile as stored. It changes only through the verbs below, each of which saves once;
    // amounts that add saturate at the stored field's largest value.
    const MyPlayerModel& Model() const { return model; }

    void Init();

    // --- balls ---
    bool CanBuyItemWithPrice(int price) const { return model.coins >= price; }
    // Balls earned (a reward, a result, a balls pack); a negative amount earns nothing.
    void Earn(std::int64_t balls);
    // Entry fees and other prices: the wallet never goes below zero.
    void BuyItem(int price);
    // A shop item: nothing happens without enough balls; the item is not put into use.
    void BuyItem(const ShopItem& item);

    // --- experience ---
    // Experience gained (a tournament result); a negative amount adds nothing.
    void AddExperience(std::int64_t points);
    // The leaderboard's rule: the experience becomes |total| unless it is already higher.
    void RaiseExperienceTo(std::int64_t total);

    // --- equipment ---
    void UseItem(const ShopItem& item);
    int IndexOfUsedItem(ItemType type) const;

    // --- online play ---
    void MarkOnlineMatchPlayed();
    // A finished online match: experience for a win or a loss, and the result counted.
    static constexpr int kOnlineWinExperience = 200;
    static constexpr int kOnlineLossExperience = 50;
    void RecordOnlineResult(bool won);
    // An online match that ended early, the opponent gone (a win) or the player (a loss): the
    // result is counted, without experience.
    void RecordUnfinishedOnlineMatch(bool won);

    // --- counts and flags ---
    // Every match scene that starts counts as a game played.
    void CountGameStarted();
    // The guided first match (and its spin lesson) was shown.
    void MarkTutorialShown();
    // The main menu's hint was shown; saves only the first time.
    void MarkMainMenuTutorialShown();
    // A demo of the lesson must leave the player's profile as it found it: the tutorial flags and
    // the games count go back to |before|'s.
    void UndoLessonDemo(const MyPlayerModel& before);

    // --- the rankings ledger's fields (the ledger owns their meaning) ---
    struct RankingsFields {
        std::int64_t rankingsScore = 0;
        std::int64_t countryPoints = 0;
        std::int64_t timeStartedCollectingPoints = 0;
        std::int64_t competitionStart = 0;
        std::int64_t competitionEnd = 0;
    };
    RankingsFields Rankings() const;
    void StoreRankings(const RankingsFields& fields);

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
    // Tests put the profile into states a player could reach without playing there.
    friend struct ProfileTestAccess;

    void Save();
    void AddCoins(std::int64_t amount);

    MyPlayerModel model;
};
