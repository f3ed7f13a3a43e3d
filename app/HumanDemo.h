#pragma once
// The headless form of the game itself: `courthero --headless --demo` plays a whole match in the
// career's format in which a scripted person (synthetic swipes with human timing noise) plays a
// computer opponent, printed point by point as it is played, then the final score.
#include <cstdint>
#include <iosfwd>

// Returns the exit code (0 when the match finished).
int RunHumanDemo(std::uint64_t seed, std::ostream& out);
