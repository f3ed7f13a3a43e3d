#pragma once
// One knockout tournament of eight (the human and seven computer players) with its stored bracket:
// quarter-finals, semi-finals, then the final or the third-place playoff. Only the human's matches
// are played; computer matches go to the stronger player.
#include <string>
#include <vector>

#include "engine/Text.h"
#include "storage/Records.h"

class TournamentController;

class Tournament {
public:
    enum class RoundTag { QuarterFinals = 0, SemiFinals = 1, Finals = 2, ThirdPlacePlayoff = 3 };

    struct TournamentResult {
        Tournament* tournament = nullptr;
        int startingScore = 0;
        int addedScore = 0;
        int addedCountryScore = 0;
    };

    static constexpr int numPointsInGame = 11;

    int tournamentType = 0;
    MyTournamentDAO tournament;

    // Loads the bracket; a missing or unreadable one starts empty and is saved at once.
    Tournament(int type, TournamentController* owner);

    static std::string FilenameForType(int type) { return "tournament-" + std::to_string(type) + ".bytes"; }
    std::string Filename() const { return FilenameForType(tournamentType); }

    bool IsTournamentCreated() const { return !tournament.participants.empty(); }
    void CreateTournament();
    MyLeagueMemberDAO* humanPlayer();
    std::vector<MyLeagueMemberDAO>& Participants() { return tournament.participants; }
    int CurrentRound() const { return tournament.machesPlayed; }
    RoundTag CurrentRoundTag() const;
    static engine::Text NameForRound(RoundTag tag);
    engine::Text NameForCurrentRound() const { return NameForRound(CurrentRoundTag()); }
    // The round the human played last (the quarter-finals before any), and whether it won it.
    RoundTag LastPlayedRoundTag() const;
    bool HumanWonLastRound() const;
    // Games needed to win the current match: two in the final and the third-place playoff.
    int numGamesInMatch() const;
    std::vector<MyLeagueMemberDAO*> ParticipantsForRound(int round, bool exact, bool usePrevRound = false);
    MyLeagueMemberDAO* NextOpponent();
    bool isTournamentComplete() const;
    // 0-based final place; 8 while the tournament is not complete.
    int humanRanking() const;
    int price() const;
    void AdvanceToNextRound();
    TournamentResult ReportHumanScore(bool isHumanWin);
    void Save();

    // Slots startIndex..startIndex+count-1 drawn again in a uniformly random order (engine::Random).
    static void Shuffle(std::vector<MyLeagueMemberDAO>& list, int startIndex, int count);

private:
    TournamentController* owner_;
};
