/*
 * Names the stored members of each record once, so that generic code can walk any of these
 * records. VisitFields calls the visitor with a member's name and a reference to it, and the
 * record's type selects the overload. A member holding other records is handed over whole; the
 * visitor descends by calling VisitFields on each element. A member left out of its list is
 * neither saved nor loaded.
 */
#pragma once
// The member list of each stored record, in stored order, as one visit function per record. The
// JSON reader and writer both walk these lists, so the two directions cannot drift apart.
#include <type_traits>

#include "storage/Records.h"

// The member's own spelling becomes the JSON key: CH_FIELD(coins) expands to v("coins", r.coins).
// Renaming a member therefore changes the stored key, and its value in existing saves would be
// ignored.
#define CH_FIELD(m) v(#m, r.m)

// Removing const lets one list serve both directions: the writer passes a const record, the reader
// one it can fill.
template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyPlayerModel>
void VisitFields(R& r, V&& v) {
    // Call order sets the order in the written text; reading looks members up by name, so it
    // accepts any order.
    CH_FIELD(shownTutorial);
    CH_FIELD(playerRatedApp);
    CH_FIELD(coinCount);
    CH_FIELD(shownMainMenuTutorial);
    CH_FIELD(score);
    CH_FIELD(leagueGamesPlayed);
    CH_FIELD(arcadeGamesPlayed);
    CH_FIELD(playerLikedFacebookPage);
    CH_FIELD(coins);
    CH_FIELD(starsForCoinsTipShown);
    CH_FIELD(creationTime);
    CH_FIELD(usedShoe);
    CH_FIELD(usedRacket);
    CH_FIELD(numBalls);
    CH_FIELD(lastBallsDelivery);
    CH_FIELD(leagueTutorialShown);
    CH_FIELD(spinTutorialShown);
    CH_FIELD(multiplayerMatchPlayed);
    CH_FIELD(multiplayerWins);
    CH_FIELD(multiplayerLoses);
    CH_FIELD(timeStartedCollectingPoints);
    CH_FIELD(countryPoints);
    CH_FIELD(rankingsScore);
    CH_FIELD(competitionStart);
    CH_FIELD(competitionEnd);
    CH_FIELD(usedCourt);
    CH_FIELD(usedLook);
    CH_FIELD(usedCameraView);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyOwnedItemDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(name);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyOwnedItemsDAO>
void VisitFields(R& r, V&& v) {
    // Each element becomes an object of its own, as in {"ownedItems":[{"name":"x"}]}.
    CH_FIELD(ownedItems);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyLeagueMemberDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(name);
    CH_FIELD(isHuman);
    CH_FIELD(flag);
    CH_FIELD(wins);
    CH_FIELD(points);
    CH_FIELD(difficulty);
    CH_FIELD(prevRank);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyLeagueDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(participants);
    CH_FIELD(machesPlayed);
    CH_FIELD(nextMatchActiveTime);
    CH_FIELD(creationTime);
    CH_FIELD(leagueLevel);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyTournamentDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(participants);
    CH_FIELD(machesPlayed);
    CH_FIELD(tournamentType);
    CH_FIELD(stage);
    CH_FIELD(semiName);
    CH_FIELD(quarterName);
    CH_FIELD(tirdPlaceName);
    CH_FIELD(finalsName);
    CH_FIELD(buttonName);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyScoreDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(tournamentType);
    CH_FIELD(gold);
    CH_FIELD(silver);
    CH_FIELD(bronze);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyTournamentScoreDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(participants);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyCarrerStageDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(name);
    CH_FIELD(stars);
    CH_FIELD(bestScore);
    CH_FIELD(timesPlayed);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyCarrerDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(stages);
    CH_FIELD(flag);
    CH_FIELD(name);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyAchivementDAO>
void VisitFields(R& r, V&& v) {
    CH_FIELD(numStepsCompleted);
    CH_FIELD(numStepsReported);
    CH_FIELD(name);
    CH_FIELD(numStepsSync);
}

template <class R, class V>
requires std::is_same_v<std::remove_const_t<R>, MyAchivementsDAO>
void VisitFields(R& r, V&& v) {
    // Array order matters beyond the file, since MergeAchivements pairs the entries of two copies
    // by position.
    CH_FIELD(achivements);
}

#undef CH_FIELD
