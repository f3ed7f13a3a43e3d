/*
 * Stores the player's 3D resolution as a percentage in the preferences and suggests one from
 * measured frame times. Values outside the permitted choices are neither saved nor used: reading
 * falls back to 100.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace engine {
namespace {
bool IsChoice(int percent) {
    return std::find(RenderScale::kChoices.begin(), RenderScale::kChoices.end(), percent) !=
           RenderScale::kChoices.end();
}
}  // namespace

int RenderScale::percent() {
    const int stored = Preferences::GetInt(kPreference, 100);
    if (IsChoice(stored)) return stored;
    static int reported = 0;
    // Remembers the last bad value, so repeated reads don't flood the log.
    if (reported != stored) {
        reported = stored;
        Log::Warning("[render] The stored 3D resolution " + std::to_string(stored) +
                     " % is not one of 100, 75 or 50; drawing at 100 %");
    }
    return 100;
}

bool RenderScale::chosen() {
    return Preferences::HasKey(kPreference) && IsChoice(Preferences::GetInt(kPreference, 0));
}

void RenderScale::Choose(int percent) {
    if (!IsChoice(percent)) {
        Log::Warning("[render] No 3D resolution of " + std::to_string(percent) + " %; it stays at " +
                     std::to_string(RenderScale::percent()) + " %");
        return;
    }
    Preferences::SetInt(kPreference, percent);
    Preferences::Save();
}

int RenderScale::ForFrameTime(double medianMs, double periodMs) {
    // Written as a negated comparison so that a NaN time also gives 100. With a 10 ms period, 11
    // ms gives 100, 14 ms gives 75 and 17 ms gives 50.
    if (!(medianMs > 1.15 * periodMs)) return 100;
    return medianMs <= 1.6 * periodMs ? 75 : 50;
}

}  // namespace engine
