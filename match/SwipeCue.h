#pragma once
// The ring that closes on the coming ball at the moment a return's swipe grades best: for a
// newcomer the good moment (around the ball crossing the net) is long before the ball arrives,
// and nothing else on screen says when. The player chooses in 游戏设置 whether it shows while
// learning (the lesson and the first two career groups, the default), always, or never.
#include <string>

class MatchParameters;

namespace swipe_cue {

enum class Mode { Newcomer, Always, Off };

inline const std::string kPreference = "Settings.SwipeCue";
// Game seconds before the moment at which the ring starts to close.
inline constexpr float kLead = 0.6f;
// Career groups from the first that count as learning.
inline constexpr int kLearningGroups = 2;

Mode mode();
void SetMode(Mode mode);
// Whether the person's players of a match with these parameters show it.
bool ShownFor(const MatchParameters& parameters);

}  // namespace swipe_cue
