/*
 * Plain value structs hold the progress records: the player's profile, owned items, league, cup
 * tournaments with their medals, career stages and achievements. The larger ones are lists of a
 * small entry struct, with a few fields beside the list. They have no methods beyond a memberwise
 * comparison, so an owner can keep a copy and compare it with the record to see whether something
 * changed. Lists compare in order: the same entries in another order make unequal records.
 */
#pragma once
// The stored forms of the progress records, written as JSON text into the preferences store.
// Member order is the stored member order; every record starts with all values zero, false or
// empty, and owners fill in what they need when they load one.
#include <cstdint>
#include <string>
#include <vector>

struct MyPlayerModel {
    bool shownTutorial = false;
    bool playerRatedApp = false;
    std::int32_t coinCount = 0;
    bool shownMainMenuTutorial = false;
    std::int32_t score = 0;
    std::int32_t leagueGamesPlayed = 0;
    std::int32_t arcadeGamesPlayed = 0;
    bool playerLikedFacebookPage = false;
    std::int32_t coins = 0;
    bool starsForCoinsTipShown = false;
    std::int64_t creationTime = 0;
    std::int32_t usedShoe = 0;
    std::int32_t usedRacket = 0;
    std::int32_t numBalls = 0;
    std::int64_t lastBallsDelivery = 0;
    bool leagueTutorialShown = false;
    bool spinTutorialShown = false;
    bool multiplayerMatchPlayed = false;
    std::int32_t multiplayerWins = 0;
    std::int32_t multiplayerLoses = 0;
    std::int64_t timeStartedCollectingPoints = 0;
    std::int64_t countryPoints = 0;
    std::int64_t rankingsScore = 0;
    std::int64_t competitionStart = 0;
    std::int64_t competitionEnd = 0;
    std::int32_t usedCourt = 0;
    std::int32_t usedLook = 0;
    std::int32_t usedCameraView = 0;
    // Being defaulted, the comparison takes in a newly added field without further work.
    bool operator==(const MyPlayerModel&) const = default;
};

struct MyOwnedItemDAO {
    std::string name;
    bool operator==(const MyOwnedItemDAO&) const = default;
};

struct MyOwnedItemsDAO {
    std::vector<MyOwnedItemDAO> ownedItems;
    bool operator==(const MyOwnedItemsDAO&) const = default;
};

// Leagues and tournaments both store their participants in this form, so a field added here
// changes both stored records.
struct MyLeagueMemberDAO {
    std::string name;
    bool isHuman = false;
    std::int32_t flag = 0;
    std::int32_t wins = 0;
    std::int32_t points = 0;
    std::int32_t difficulty = 0;
    std::int32_t prevRank = 0;
    bool operator==(const MyLeagueMemberDAO&) const = default;
};

struct MyLeagueDAO {
    std::vector<MyLeagueMemberDAO> participants;
    std::int32_t machesPlayed = 0;
    std::int64_t nextMatchActiveTime = 0;  // local-time ticks
    std::int64_t creationTime = 0;         // local-time ticks
    // Compared before machesPlayed when two copies meet: level 3 with 0 matches is further than
    // level 2 with 9.
    std::int32_t leagueLevel = 0;
    bool operator==(const MyLeagueDAO&) const = default;
};

struct MyTournamentDAO {
    std::vector<MyLeagueMemberDAO> participants;
    std::int32_t machesPlayed = 0;
    std::int32_t tournamentType = 0;
    std::string stage;
    std::string semiName;
    std::string quarterName;
    std::string tirdPlaceName;
    std::string finalsName;
    std::string buttonName;
    bool operator==(const MyTournamentDAO&) const = default;
};

// One medal tally; tournamentType is the key by which two copies are paired.
struct MyScoreDAO {
    std::int32_t tournamentType = 0;
    std::int32_t gold = 0;
    std::int32_t silver = 0;
    std::int32_t bronze = 0;
    bool operator==(const MyScoreDAO&) const = default;
};

struct MyTournamentScoreDAO {
    std::vector<MyScoreDAO> participants;
    bool operator==(const MyTournamentScoreDAO&) const = default;
};

struct MyCarrerStageDAO {
    // Acts as the stage's key when copies are merged, so a renamed stage would no longer find its
    // earlier result.
    std::string name;
    std::int32_t stars = 0;
    std::int32_t bestScore = 0;
    std::int32_t timesPlayed = 0;
    bool operator==(const MyCarrerStageDAO&) const = default;
};

struct MyCarrerDAO {
    std::vector<MyCarrerStageDAO> stages;
    std::int32_t flag = 0;
    std::string name;
    bool operator==(const MyCarrerDAO&) const = default;
};

// Entries are paired by their place in the list and then checked by name, so reordering them
// breaks the match with a stored copy.
struct MyAchivementDAO {
    std::int32_t numStepsCompleted = 0;
    std::int32_t numStepsReported = 0;
    std::string name;
    std::int32_t numStepsSync = 0;
    bool operator==(const MyAchivementDAO&) const = default;
};

struct MyAchivementsDAO {
    std::vector<MyAchivementDAO> achivements;
    bool operator==(const MyAchivementsDAO&) const = default;
};
