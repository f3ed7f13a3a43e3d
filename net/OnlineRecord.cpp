#include "net/OnlineRecord.h"

#include <limits>

#include "progression/PlayerSettings.h"

namespace online_record {
namespace {
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(sum);
}
}  // namespace

void MarkMatchPlayed() {
    PlayerSettings& profile = PlayerSettings::instance();
    profile.model.multiplayerMatchPlayed = true;
    profile.Save();
}

std::int32_t Count(Outcome outcome) {
    PlayerSettings& profile = PlayerSettings::instance();
    std::int32_t experience = 0;
    switch (outcome) {
        case Outcome::Won:
            experience = kWinExperience;
            profile.model.multiplayerWins = SaturatingAdd(profile.model.multiplayerWins, 1);
            break;
        case Outcome::Lost:
            experience = kLossExperience;
            profile.model.multiplayerLoses = SaturatingAdd(profile.model.multiplayerLoses, 1);
            break;
        case Outcome::OpponentForfeit:
            profile.model.multiplayerWins = SaturatingAdd(profile.model.multiplayerWins, 1);
            break;
        case Outcome::LeftMidGame:
            profile.model.multiplayerLoses = SaturatingAdd(profile.model.multiplayerLoses, 1);
            break;
        case Outcome::NotCounted:
            return 0;
    }
    profile.model.score = SaturatingAdd(profile.model.score, experience);
    profile.Save();
    return experience;
}

}  // namespace online_record
