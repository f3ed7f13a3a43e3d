#pragma once
// What `courthero --headless` shows a newcomer: a whole computer-versus-computer match, printed
// point by point as it is played, then the final score.
#include <cstdint>
#include <iosfwd>

// Returns the exit code (0 when the match finished).
int RunTerminalDemo(std::uint64_t seed, std::ostream& out);
