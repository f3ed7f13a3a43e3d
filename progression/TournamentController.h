#pragma once
// The three tournaments (friendly, world championship, all-star) and the medal counts they share.
#include <map>
#include <memory>
#include <string>

#include "progression/Tournament.h"
#include "storage/Records.h"

class TournamentController {
public:
    enum Tournaments { Friendly = 0, WorldChampionship = 1, Olympics = 2 };
    static inline const std::string ScoresFilename = "tournamentScores.bytes";

    MyTournamentScoreDAO scores;
    std::map<int, std::unique_ptr<Tournament>> tournaments;

    // Made and loaded on first use in each run of the game.
    static TournamentController& instance();

    void Init();
    static engine::Text tournamentName(int type);
    static std::string TokenFilenameForTournament(int type);
    static engine::Text NameForPosition(int place);
    // Null for a type that is not one of the three.
    Tournament* TournamentForType(int type);
    MyScoreDAO* scoreForTournament(int type);
    void Save();
    void ResolvePotentialConflictsWithCloudData();
};
