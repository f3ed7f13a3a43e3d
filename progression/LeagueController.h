#pragma once
// The league: a round-robin season of the human and seven computer players drawn by league level.
// Each round the human plays one real match while the other pairs are simulated; after seven
// rounds the top three are promoted. Every league match pays balls and experience.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "storage/Records.h"

struct LeagueGameResult {
    bool isWin = false;
    int ballsWon = 0;
    int startingScore = 0;
    int addedScore = 0;
    int addedCountryScore = 0;
};

class LeagueController {
public:
    static inline const std::string Filename = "league.bytes";
    static constexpr int numGamesInSet = 1;
    static constexpr int numPoints = 11;
    static constexpr int maxPoints = numGamesInSet * numPoints;
    static constexpr int minPoints = 0;

    MyLeagueDAO model;

    // Made and loaded on first use in each run of the game.
    static LeagueController& instance();

    bool isLeagueInProgress() const { return !model.participants.empty(); }
    void CreateLeagueWithFlag(int flag, const std::string& name, int level);
    void AdvanceLeague();
    void SetFlag(int flag);
    void ResetLeague();

    MyLeagueMemberDAO* HumanPlayer();
    MyLeagueMemberDAO* NextOpponent();
    int TotalMatchesForLeague() const;
    int MatchesPlayed() const { return model.machesPlayed; }
    int CurrentMatch() const { return model.machesPlayed; }
    int MatchesRemaining() const { return TotalMatchesForLeague() - model.machesPlayed; }
    int MemberCount() const { return static_cast<int>(model.participants.size()); }
    bool isLeagueOver() const { return model.machesPlayed >= TotalMatchesForLeague(); }
    static int PlacesThatAdvance() { return 3; }
    bool shouldAdvance() const;
    int LeagueLevel() const { return model.leagueLevel; }
    engine::Text LeagueName() const;
    static engine::Text LeagueNameForLevel(int level);

    // Members in standings order: more wins, then more points, then the human first.
    std::vector<const MyLeagueMemberDAO*> CreateListSortedByRank() const;
    // 0-based place; -1 for a member not in this season.
    int RankForMember(const MyLeagueMemberDAO& member) const;
    int OpponentIndexForRound(int round, int playerIndex) const;
    const MyLeagueMemberDAO& WinnerOfMatch(const MyLeagueMemberDAO& m1, const MyLeagueMemberDAO& m2) const;
    static float WinChanceForDifficulty(int difficulty);

    bool isNextMatchActive() const;
    std::int64_t TimeTillNextMatchActive() const;
    void SetActiveTime(int hours, int minutes);

    void AdvanceToNextRound();
    LeagueGameResult ReportGameScore(bool isPlayerWinner, int humanPoints, int opponentPoints);
    int DaysSinceLeagueStart() const;

    void Save();
    void ResolvePotentialConflictsWithCloudData();

private:
    void Load();
};
