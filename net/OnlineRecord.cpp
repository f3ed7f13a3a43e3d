#include "net/OnlineRecord.h"

#include <algorithm>
#include <limits>

#include "match/MatchParameters.h"
#include "progression/profile/PlayerSettings.h"

namespace online_record {

void MarkMatchPlayed() {
    PlayerSettings::instance().MarkOnlineMatchPlayed();
}

std::int32_t Count(Outcome outcome) {
    PlayerSettings& profile = PlayerSettings::instance();
    // The profile's verbs saturate and save once; the experience a result gives is the profile's
    // own rule, mirrored here for the result dialog's counting line.
    switch (outcome) {
        case Outcome::Won:
            profile.RecordOnlineResult(true);
            return kWinExperience;
        case Outcome::Lost:
            profile.RecordOnlineResult(false);
            return kLossExperience;
        case Outcome::OpponentForfeit:
            profile.RecordUnfinishedOnlineMatch(true);
            return 0;
        case Outcome::LeftMidGame:
            profile.RecordUnfinishedOnlineMatch(false);
            return 0;
        case Outcome::NotCounted:
            return 0;
    }
    return 0;
}

namespace {
// Outside numbers, added to with care.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(s, 0, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void CountForOpponent(MultiplayerParams& mp, bool opponentWon) {
    if (opponentWon) {
        mp.multiplayerWins = Plus(mp.multiplayerWins, 1);
        mp.score = Plus(mp.score, kWinExperience);
    } else {
        mp.multiplayerLoses = Plus(mp.multiplayerLoses, 1);
        mp.score = Plus(mp.score, kLossExperience);
    }
}

}  // namespace online_record
