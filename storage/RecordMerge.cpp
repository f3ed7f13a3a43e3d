/*
 * Folds another copy of a player's records into the own one, changing only the own side. Counters
 * and scores take the larger value, flags stay set once either copy has them, and list entries are
 * matched by name, type or position. A maximum stays the same when a merge is repeated, whereas a
 * sum would count shared progress twice. The league is instead taken as a block from the copy that
 * is further. A true result does not mean that a value changed.
 */
#include "storage/RecordMerge.h"

#include <algorithm>
#include <unordered_set>

namespace record_merge {

bool MergeProfile(MyPlayerModel& own, const MyPlayerModel& other) {
    // Coins at 120 here and 100 there give 120. Members not named in this function, such as
    // creationTime and countryPoints, keep their own value.
    auto larger = [](auto& mine, auto theirs) { mine = std::max(mine, theirs); };
    larger(own.arcadeGamesPlayed, other.arcadeGamesPlayed);
    larger(own.coinCount, other.coinCount);
    larger(own.coins, other.coins);
    larger(own.multiplayerLoses, other.multiplayerLoses);
    larger(own.multiplayerWins, other.multiplayerWins);
    larger(own.numBalls, other.numBalls);
    larger(own.score, other.score);

    own.leagueTutorialShown = own.leagueTutorialShown || other.leagueTutorialShown;
    own.multiplayerMatchPlayed = own.multiplayerMatchPlayed || other.multiplayerMatchPlayed;
    own.playerLikedFacebookPage = own.playerLikedFacebookPage || other.playerLikedFacebookPage;
    own.playerRatedApp = own.playerRatedApp || other.playerRatedApp;
    own.shownMainMenuTutorial = own.shownMainMenuTutorial || other.shownMainMenuTutorial;
    own.shownTutorial = own.shownTutorial || other.shownTutorial;
    own.spinTutorialShown = own.spinTutorialShown || other.spinTutorialShown;

    // Equipment choices have no larger value, so the other copy's replace them, defaults included;
    // merging an old copy again would undo newer choices.
    own.usedCameraView = other.usedCameraView;
    own.usedCourt = other.usedCourt;
    own.usedLook = other.usedLook;
    own.usedRacket = other.usedRacket;
    own.usedShoe = other.usedShoe;
    return true;
}

std::vector<std::string> MergeOwnedItems(MyOwnedItemsDAO& own, const MyOwnedItemsDAO& other) {
    std::vector<std::string> added;
    std::unordered_set<std::string> owned;
    for (const auto& item : own.ownedItems) owned.insert(item.name);
    for (const auto& item : other.ownedItems) {
        // The insert fails for a name already owned or repeated within the other list, so each new
        // item is added and reported once.
        if (!owned.insert(item.name).second) continue;
        own.ownedItems.push_back(item);
        added.push_back(item.name);
    }
    return added;
}

bool MergeCareer(std::optional<MyCarrerDAO>& own, const MyCarrerDAO& other) {
    // With no career here, one is started only if the other has stages; own stays empty on the
    // false return.
    if (!own) {
        if (other.stages.empty()) return false;
        own.emplace();
        own->flag = other.flag;
        own->name = other.name;
    }
    for (const auto& theirs : other.stages) {
        auto it = std::find_if(own->stages.begin(), own->stages.end(),
                               [&](const MyCarrerStageDAO& s) { return s.name == theirs.name; });
        if (it == own->stages.end()) {
            own->stages.push_back(MyCarrerStageDAO{theirs.name, 0, 0, 0});
            // Adding an element may move the list, so the iterator is taken afresh before the
            // zeros are raised to the other copy's values.
            it = std::prev(own->stages.end());
        }
        it->bestScore = std::max(it->bestScore, theirs.bestScore);
        it->stars = std::max(it->stars, theirs.stars);
        it->timesPlayed = std::max(it->timesPlayed, theirs.timesPlayed);
    }
    return true;
}

bool MergeLeague(MyLeagueDAO& own, const MyLeagueDAO& other) {
    if (other.participants.empty()) return false;
    // The level decides before the matches: level 3 with 0 played beats level 2 with 9, and a full
    // tie keeps the own league.
    bool further = other.leagueLevel > own.leagueLevel ||
                   (other.leagueLevel == own.leagueLevel && other.machesPlayed > own.machesPlayed);
    if (further) {
        own.leagueLevel = other.leagueLevel;
        own.machesPlayed = other.machesPlayed;
        own.participants = other.participants;
    }
    return true;
}

bool MergeTournamentScores(MyTournamentScoreDAO& own, const MyTournamentScoreDAO& other) {
    for (const auto& theirs : other.participants) {
        auto it = std::find_if(own.participants.begin(), own.participants.end(), [&](const MyScoreDAO& s) {
            return s.tournamentType == theirs.tournamentType;
        });
        // The owner keeps one entry per type; a type missing here still must not lose medals.
        if (it == own.participants.end()) {
            own.participants.push_back(MyScoreDAO{theirs.tournamentType, 0, 0, 0});
            it = std::prev(own.participants.end());
        }
        it->gold = std::max(it->gold, theirs.gold);
        it->silver = std::max(it->silver, theirs.silver);
        it->bronze = std::max(it->bronze, theirs.bronze);
    }
    return true;
}

bool MergeAchivements(MyAchivementsDAO& own, const MyAchivementsDAO& other) {
    if (other.achivements.empty()) return false;
    std::size_t n = std::min(own.achivements.size(), other.achivements.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto& mine = own.achivements[i];
        const auto& theirs = other.achivements[i];
        // Entries pair up by index within the shorter length; a differing name means the lists do
        // not line up here, so the own progress stays.
        if (mine.name != theirs.name) continue;
        mine.numStepsCompleted = std::max(mine.numStepsCompleted, theirs.numStepsCompleted);
        mine.numStepsReported = std::max(mine.numStepsReported, theirs.numStepsReported);
        mine.numStepsSync = std::max(mine.numStepsSync, theirs.numStepsSync);
    }
    return true;
}

}  // namespace record_merge
