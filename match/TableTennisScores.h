#pragma once
// The score keeper of one match: points in the current game, games won, and points over the
// whole match. Players are identified by their tag (0 or 1). A won game is credited by the caller
// at once (AwardPointTo, then AwardGameTo(LeaderTag()) when isGameWon), so no game stays won.
#include <array>

class TableTennisScores {
public:
    std::array<int, 2> scores{0, 0};
    int numPointsInGame = 4;
    int numGamesInSet = 1;
    std::array<int, 2> games{0, 0};
    std::array<int, 2> totalScores{0, 0};

    void AwardPointTo(int tag);
    void AwardGameTo(int tag);
    int ScoreForPlayer(int tag) const { return scores[Index(tag)]; }
    int GamesForPlayer(int tag) const { return games[Index(tag)]; }
    int TotalScoreForPlayer(int tag) const { return totalScores[Index(tag)]; }

    bool isGameWon() const;
    bool isMatchWon() const;
    bool isGamePoint(int tag) const;
    bool isMatchPoint(int tag) const;
    // Ties go to tag 1; both are only asked once a game (or the match) has been won.
    int LeaderTag() const { return scores[1] >= scores[0] ? 1 : 0; }
    int WinnerTag() const { return games[1] >= games[0] ? 1 : 0; }

private:
    // Tags come from the match code, which only ever has players 0 and 1; anything else is a
    // programming error that must not write outside the arrays.
    static std::size_t Index(int tag) { return tag == 1 ? 1u : 0u; }
};
