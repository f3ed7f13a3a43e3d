#pragma once
// One line of a match printed in the terminal as its points are played, the same for every demo,
// in the player's language.
#include <array>
#include <iosfwd>

#include "engine/Text.h"
#include "match/GameMode.h"

// "point 7: 浩然 (not returned, 5 strokes)  4:3"; a point that wins a game reads as the game.
void PrintPointLine(std::ostream& out, int number, const std::array<engine::Text, 2>& names, int winnerTag,
                    FaultReason reason, int strokes, const std::array<int, 2>& scores,
                    const std::array<int, 2>& games);
// "final: 浩然 11 : 7 小明 -- 浩然 wins", then `after` (how the scripted player played, or nothing).
void PrintFinalLine(std::ostream& out, const std::array<engine::Text, 2>& names,
                    const std::array<int, 2>& points, int winnerTag, const engine::Text& after = {});
