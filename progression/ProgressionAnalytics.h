#pragma once
// The analytics reports of the career, league and tournament results, composed from the stores'
// own records so every caller (match start and end, the result dialog) sends the same names.
#include "progression/CareerGameMode.h"

class Tournament;

namespace progression_analytics {

void ReportCareerMatchStart(const CareerPlayer& opponent);
// "Dominate" when the match gave the opponent its first star, and the group when it was passed.
void ReportCareerMatchEnd(const GameComplete& result);
// Only a finished tournament is reported, with the human's final place.
void ReportTournamentGameEnd(const Tournament& tournament);
// gameMode as the match parameters number it: 2 career, 3 league; other modes send nothing.
void ShareFromWinDialog(int gameMode, bool isGroupWon);

}  // namespace progression_analytics
