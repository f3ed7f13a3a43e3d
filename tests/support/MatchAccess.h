#pragma once
// Puts a match into states its play would reach (a score of 10:0, the match over, players made
// by hand) without playing there. The game itself changes a match only through its play.
#include <vector>

#include "match/MatchController.h"

struct MatchTestAccess {
    static TableTennisScores& Score(MatchController& match) { return match.score_; }
    static std::vector<PlayerBase*>& Players(MatchController& match) { return match.players_; }
    static void SetGameDone(MatchController& match) { match.isGameDone_ = true; }
};
