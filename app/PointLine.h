#pragma once
// One line of a match printed in the terminal as its points are played, the same for every demo.
#include <array>
#include <iosfwd>
#include <string>

#include "match/GameMode.h"

// "point 7: 浩然 (not returned, 5 strokes)  4:3"; a point that wins a game reads as the game.
void PrintPointLine(std::ostream& out, int number, const std::array<std::string, 2>& names, int winnerTag,
                    FaultReason reason, int strokes, const std::array<int, 2>& scores,
                    const std::array<int, 2>& games);
