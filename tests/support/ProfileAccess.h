#pragma once
// Puts the profile into states a player could reach (a full wallet, a finished tutorial, a record
// of wins) without playing there. The game itself changes the profile only through its verbs.
#include "progression/profile/PlayerSettings.h"

struct ProfileTestAccess {
    // The live record, to write; Save() stores it as a verb would.
    static MyPlayerModel& Edit() { return PlayerSettings::instance().model; }
    static void Save() { PlayerSettings::instance().Save(); }
};
