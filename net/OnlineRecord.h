#pragma once
// Every change an online match makes to the player's profile, in one place: that one was
// played, and how it ended. What counts is decided here too, so no way out of a match can count
// twice or count what it should not (a broken link, a stalled opponent).
#include <cstdint>

#include "progression/profile/PlayerSettings.h"

struct MultiplayerParams;

namespace online_record {

enum class Outcome {
    Won,              // by points
    Lost,             // by points
    OpponentForfeit,  // the opponent left for good (or was no longer played with) mid-game
    LeftMidGame,      // this player left the game under way
    NotCounted,       // a broken link, a silent opponent, a game that never started
};

// Experience for a game played out: more for a win (the profile's own figures).
constexpr std::int32_t kWinExperience = PlayerSettings::kOnlineWinExperience;
constexpr std::int32_t kLossExperience = PlayerSettings::kOnlineLossExperience;

// The profile notes that an online match was played (and saves).
void MarkMatchPlayed();
// Counts the outcome in the profile and saves; NotCounted changes nothing. Returns the
// experience it gave (for the result dialog's counting line).
std::int32_t Count(Outcome outcome);

// The opponent's record (from its introduction) as this match left it, for the VS screen of a
// rematch: a win or a loss more, and its experience, added with saturation.
void CountForOpponent(MultiplayerParams& opponent, bool opponentWon);

}  // namespace online_record
