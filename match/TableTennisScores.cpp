/*
 * Counts points and games per tag, and tests for game and match point by playing the next point on
 * a copy.
 */
#include "match/TableTennisScores.h"

#include <algorithm>

void TableTennisScores::AwardPointTo(int tag) {
    ++scores[Index(tag)];
    ++totalScores[Index(tag)];
}

void TableTennisScores::AwardGameTo(int tag) {
    ++games[Index(tag)];
    scores = {0, 0};
}

bool TableTennisScores::isGameWon() const {
    int hi = std::max(scores[0], scores[1]);
    int lo = std::min(scores[0], scores[1]);
    // With 4 points to a game, 4:2 wins, 4:3 does not and 5:3 does.
    return hi >= numPointsInGame && hi >= lo + 2;
}

bool TableTennisScores::isMatchWon() const {
    return std::max(games[0], games[1]) >= numGamesInSet;
}

bool TableTennisScores::isGamePoint(int tag) const {
    if (isGameWon()) return false;
    TableTennisScores next = *this;  // ask a copy, so nothing here can change
    next.AwardPointTo(tag);
    return next.isGameWon();
}

bool TableTennisScores::isMatchPoint(int tag) const {
    if (isMatchWon() || !isGamePoint(tag)) return false;
    TableTennisScores next = *this;
    next.AwardPointTo(tag);
    // The game must be credited too, because isMatchWon looks at games and not at points.
    next.AwardGameTo(tag);
    return next.isMatchWon();
}
