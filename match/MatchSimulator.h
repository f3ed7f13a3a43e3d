#pragma once
// Whole computer-versus-computer matches played headless: one match with a seed, a run of N
// matches with per-match lines and a summary, and a seeded round robin printed as a win-rate
// table. The command line calls the two Run functions; everything printed depends only on the
// options (the wall time aside, which is on a line of its own and left out in deterministic mode).
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "match/RallyCheck.h"

class AiMatchController;

// Builds the court and an AI-versus-AI controller in the current world; the match starts with the
// next frame. The parameters slot gives the length of the match.
AiMatchController* BuildAiMatch(int definitionI, int definitionJ, bool offerReplays = false);

struct MatchOutcome {
    std::array<int, 2> totals{0, 0};  // points over the match
    std::array<int, 2> games{0, 0};
    int winner = -1;  // -1 when the match did not finish within its frame budget
    int points = 0;
    long long strokes = 0;
    int longestRally = 0;
    std::array<int, 3> faults{0, 0, 0};  // by FaultReason
    double gameSeconds = 0.0;
    long long frames = 0;
    // Filled only when the match was played with the rally check.
    RallyViolations violations;
    std::vector<std::string> violationLog;
    bool finished() const { return winner >= 0; }
};

// Plays one match between opponent definitions I (tag 0, serves first) and J in a fresh world.
MatchOutcome PlayAiMatch(int definitionI, int definitionJ, std::uint64_t seed, int numPointsInGame = 11,
                         int numGamesInSet = 1, bool check = false);

struct SimulateOptions {
    int matches = 1;
    int opponentI = 12;
    int opponentJ = 12;
    std::uint64_t seed = 1;
    bool json = false;
    bool deterministic = false;  // leaves the wall time out
    int numPointsInGame = 11;
    bool check = false;  // watch every frame for glitches and count them
};

struct BalanceOptions {
    // Empty: a table of every fifth definition, the strongest included, and beside it every
    // definition against the one five below it that the table leaves out.
    std::vector<int> definitions;
    // Twenty matches a pair moved a five-apart rate by ten points from seed to seed, a third of its
    // band; a hundred keep it within about four, for some seconds more.
    int matchesPerPair = 100;
    // Above zero: also the scripted person's row, with this timing noise (seconds).
    float humanSigma = 0.0f;
    // How late the person's touches come on average (seconds; early when negative).
    float humanBias = 0.0f;
    // Against each career group, going round its opponents. A one-game match decides few points,
    // so those groups need more matches than the longer formats for the same confidence.
    int humanMatches = 120;
    int humanMatchesLongFormat = 40;        // groups playing more than one game a match
    int humanMatchesAgainstStrongest = 20;  // against each of the strongest five, in their group's format
    std::uint64_t seed = 1;
    bool json = false;
    bool deterministic = false;
    int numPointsInGame = 11;
};

struct HumanOutcome {
    int winner = -1;  // 0: the person
    int points = 0;
    long long strokes = 0;
    double gameSeconds = 0.0;
};

// The person's timing: the spread and the mean of its error, in seconds (late is positive).
struct HumanTiming {
    float sigma = 0.04f;
    float bias = 0.0f;
};

// The racket and shoes (shop indices) the person plays with.
struct HumanEquipment {
    int racket = 0;
    int shoe = 0;
};

// One match of the scripted person (tag 0) against a definition.
HumanOutcome PlayHumanMatch(int definition, int numPointsInGame, int numGamesInSet, HumanTiming timing,
                            std::uint64_t seed, HumanEquipment equipment = {});
// The person's row: win rate, rally and match length per career group and strongest definition,
// with the racket and shoes the career's prizes have given by then (and, for a career group where
// those are not the starter's, the same matches on the starter racket and shoes for comparison).
void PrintHumanRow(const BalanceOptions& options, std::ostream& out);

// Both return 0 on success and 2 on options they cannot use, after one line on `err` saying why
// (results go to `out`, so a redirected table never holds an error).
int RunSimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err);
int RunBalanceCommand(const BalanceOptions& options, std::ostream& out, std::ostream& err);
