#pragma once
// The kinds of match, and why a point was awarded. Both are stored and sent as 32-bit values.
#include <cstdint>

enum class GameMode : std::int32_t {
    GameModeArcade = 0,
    GameModeTournament = 1,
    GameModeCareer = 2,
    GameModeLeague = 3,
    SplitScreen = 4,
    Tutorial = 5,
    Multiplayer = 6,
};

enum class FaultReason : std::int32_t {
    Out = 0,       // the receiver wins: net, outside the table, or the hitter's own half
    PointWon = 1,  // the hitter wins: in on the receiver's half and not returned
    Net = 2,
};
