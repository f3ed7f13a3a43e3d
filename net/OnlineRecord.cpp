#include "net/OnlineRecord.h"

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

}  // namespace online_record
