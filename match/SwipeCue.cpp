/*
 * Maps the stored preference to a mode and back, and decides from it whether a match shows the
 * cue. Off and Always settle the question alone; Newcomer goes on to look at the match parameters.
 */
#include "match/SwipeCue.h"

#include "engine/Preferences.h"
#include "match/MatchParameters.h"
#include "progression/CareerGameMode.h"

namespace swipe_cue {

Mode mode() {
    const std::string stored = engine::Preferences::GetString(kPreference, "newcomer");
    if (stored == "always") return Mode::Always;
    if (stored == "off") return Mode::Off;
    // Text that matches neither word also reads as Newcomer.
    return Mode::Newcomer;
}

void SetMode(Mode m) {
    engine::Preferences::SetString(kPreference, m == Mode::Always ? "always"
                                                : m == Mode::Off  ? "off"
                                                                  : "newcomer");
    engine::Preferences::Save();
}

bool ShownFor(const MatchParameters& p) {
    switch (mode()) {
        case Mode::Off:
            return false;
        case Mode::Always:
            return true;
        case Mode::Newcomer:
            break;
    }
    if (p.gameMode == GameMode::Tutorial) return true;
    // The group's name is read below, so a career match without an opponent or group answers no
    // here.
    if (p.gameMode != GameMode::GameModeCareer || !p.opponent || !p.opponent->group) return false;
    const CareerGameMode* ladder = CareerGameMode::instance();
    // Without the career ladder there are no groups to compare with.
    if (!ladder) return false;
    // By name: the parameters may carry a copy of the opponent and its group.
    for (int i = 0; i < kLearningGroups && i < static_cast<int>(ladder->groups.size()); ++i)
        if (ladder->groups[static_cast<std::size_t>(i)].name == p.opponent->group->name) return true;
    return false;
}

}  // namespace swipe_cue
