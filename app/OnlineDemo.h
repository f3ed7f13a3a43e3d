#pragma once
// `courthero --headless --demo --online URL`: the headless game joins an online match on a room
// server and plays it with the scripted person, printing every point as this side saw it. Both
// sides print the same lines (scores are given first-server first), so two runs can be compared.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

struct OnlineDemoOptions {
    std::string url;
    std::uint64_t seed = 1;
    double pace = 1.0;          // times real time
    bool rematch = false;       // ask for one rematch and play it
    std::optional<int> points;  // games shorter than 11 points (tests)
    double matchmakingSeconds = 60.0;
};

// Returns the exit code: 0 when every match finished (by points or by the opponent's forfeit).
int RunOnlineDemo(const OnlineDemoOptions& options, std::ostream& out);
