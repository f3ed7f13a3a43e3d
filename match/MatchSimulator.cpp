/*
 * Plays computer-against-computer matches without a display and turns them into counts and text.
 * One match resets the world, seeds the random numbers, puts its own parameters in the shared
 * slot, builds the scene and runs frames until the controller reports the end. The results are
 * then copied out, because the closing reset ends the world that held them. The command runs this
 * once per match, each with its own seed, adds up the outcomes and prints a line per match and a
 * summary, as text or as JSON.
 */
#include "match/MatchSimulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/AiMatchController.h"
#include "match/MatchScene.h"
#include "physics/Ball.h"
#include "players/data/PlayerDeffinition.h"

namespace {
// Thirty minutes of real time: far beyond any real match, so only a stalled one reaches it.
constexpr long long kMaxFramesPerMatch = 60LL * 60 * 30;

// Unsigned arithmetic wraps, so every seed is usable. The multiplication puts neighbouring run
// seeds far apart: with a plain sum, match 1 of run seed 1 would replay match 0 of run seed 2.
// Seed 0 with match 0 gives 1.
std::uint64_t MatchSeed(std::uint64_t seed, int match) {
    return seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(match) + 1;
}

// Fixed(7.0 / 3, 2) gives "2.33". The buffer bounds the text, so a longer number would be cut
// short, not written past the end.
std::string Fixed(double v, int decimals) {
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
}
}  // namespace

// The caller must have put the match parameters in the shared slot before this, as PlayAiMatch
// does, since they are not passed in here.
AiMatchController* BuildAiMatch(int definitionI, int definitionJ, bool offerReplays) {
    match_scene::Court court = match_scene::BuildCourt();
    engine::GameObject* o = engine::GameObject::Create("AiMatch");
    // Switched on only once its settings are in, since the set-up runs when it is switched on.
    o->SetActive(false);
    auto* c = o->AddComponent<AiMatchController>();
    match_scene::UseCourt(*c, court);
    c->definitionIndex = {definitionI, definitionJ};
    c->offerReplays = offerReplays;
    // The set-up runs with this switch, so a setting it reads has to be in place above; what a
    // caller changes on the returned controller can only affect later frames.
    o->SetActive(true);
    return c;
}

// Takes over the current world: whatever was in it is gone after the first reset, so this must not
// be called from inside a running match.
MatchOutcome PlayAiMatch(int definitionI, int definitionJ, std::uint64_t seed, int numPointsInGame,
                         int numGamesInSet, bool check) {
    engine::World::Reset();
    // Seeded before the scene is built, so that random draws made during the set-up repeat with
    // the seed too.
    engine::Random::Seed(seed);
    // The match's own parameters, without disturbing those a menu may have stored.
    const std::shared_ptr<MatchParameters> stored = MatchController::StoredParameters();
    auto parameters = std::make_shared<MatchParameters>();
    parameters->gameMode = GameMode::GameModeArcade;
    parameters->numPointsInGame = numPointsInGame;
    parameters->numGamesInSet = numGamesInSet;
    MatchController::SetInitParameters(parameters);

    AiMatchController* c = BuildAiMatch(definitionI, definitionJ);
    // Nobody watches the ball fly off after a point, or turn as it flies.
    c->parkBallBetweenPoints = true;
    if (c->ball) c->ball->facesFlight = false;
    RallyCheck* watcher = nullptr;
    // The watcher gets its match before the first frame runs. Without the check it stays null and
    // the outcome keeps its empty violation counts and log.
    if (check) {
        watcher = engine::GameObject::Create("RallyCheck")->AddComponent<RallyCheck>();
        watcher->match = c;
    }
    MatchOutcome o;
    // Frames are counted as a difference from here, while the game time below is read straight
    // from the clock and so relies on the reset at the top.
    const long long startFrame = engine::World::Current().clocks().frameCount;
    // Returns when the match ends or after 108,000 frames, whichever comes first; isGameDone tells
    // the two apart afterwards.
    engine::HeadlessRunner::RunUntil([c] { return c->isGameDone; }, kMaxFramesPerMatch);
    o.frames = engine::World::Current().clocks().frameCount - startFrame;
    o.gameSeconds = engine::World::Current().clocks().time;
    o.totals = c->score.totalScores;
    o.games = c->score.games;
    // The winner stays -1 for a match that ran out of frames, which is what finished() tests. Its
    // points and games so far are still reported.
    if (c->isGameDone) o.winner = c->score.WinnerTag();
    if (watcher) {
        o.violations = watcher->violations;
        o.violationLog = watcher->log;
    }
    // Rallies of 3, 7 and 5 strokes give 3 points, 15 strokes and a longest rally of 7. The reason
    // is clamped to 0..2 because it indexes the fault counts.
    for (const AiMatchController::PointRecord& p : c->points) {
        ++o.points;
        o.strokes += p.strokes;
        o.longestRally = std::max(o.longestRally, p.strokes);
        ++o.faults[static_cast<std::size_t>(std::clamp(static_cast<int>(p.reason), 0, 2))];
    }
    if (!o.finished())
        engine::Log::Warning("simulate: a match between " + std::to_string(definitionI) + " and " +
                             std::to_string(definitionJ) + " did not finish");
    // The controller and the watcher must not be touched after this reset. The caller's parameters
    // go back into the slot next, so a menu finds what it had stored.
    engine::World::Reset();
    MatchController::SetInitParameters(stored);
    return o;
}

int RunSimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    const int count = static_cast<int>(PlayerDeffinition::instance().players.size());
    // Tested first, since the index check below would otherwise offer a range from 0 to -1.
    if (count == 0) {
        err << "no opponent definitions are loaded\n";
        return 2;
    }
    if (options.matches < 1 || options.matches > 100000) {
        err << "--simulate takes a number of matches from 1 to 100000\n";
        return 2;
    }
    // With 20 definitions loaded, 19 is accepted and 20 refused.
    for (int d : {options.opponentI, options.opponentJ})
        if (d < 0 || d >= count) {
            err << "--opponents takes two definition indices from 0 to " << count - 1 << "\n";
            return 2;
        }
    if (options.numPointsInGame < 1) {
        err << "a game needs at least one point\n";
        return 2;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    std::array<int, 2> wins{0, 0}, totals{0, 0};
    std::array<int, 3> faults{0, 0, 0};
    long long strokes = 0, frames = 0;
    int points = 0, longest = 0, unfinished = 0;
    double gameSeconds = 0.0;
    RallyViolations violations;
    std::vector<std::string> examples;
    constexpr std::size_t kExamples = 20;
    for (int m = 0; m < options.matches; ++m) {
        // The seed depends only on the run seed and the match number, so a match plays the same
        // however many are run around it. The numbering starts at 0 here and at 1 in the output.
        const MatchOutcome r = PlayAiMatch(options.opponentI, options.opponentJ, MatchSeed(options.seed, m),
                                           options.numPointsInGame, 1, options.check);
        violations += r.violations;
        // The first 20 violations of the whole run are kept as examples; the counts above still
        // include the rest.
        for (const std::string& line : r.violationLog)
            if (examples.size() < kExamples)
                examples.push_back("match " + std::to_string(m + 1) + " at " + line);
        // An unfinished match has winner -1, which must not reach the array index.
        if (r.finished())
            ++wins[static_cast<std::size_t>(r.winner)];
        else
            ++unfinished;
        // Points, strokes and time of unfinished matches count here too; only the wins leave them
        // out.
        for (int s = 0; s < 2; ++s) totals[s] += r.totals[s];
        for (int f = 0; f < 3; ++f) faults[f] += r.faults[f];
        strokes += r.strokes;
        points += r.points;
        longest = std::max(longest, r.longestRally);
        gameSeconds += r.gameSeconds;
        frames += r.frames;
        const double avg = r.points ? static_cast<double>(r.strokes) / r.points : 0.0;
        if (options.json) {
            out << "{\"match\":" << m + 1 << ",\"score\":[" << r.totals[0] << "," << r.totals[1]
                << "],\"games\":[" << r.games[0] << "," << r.games[1] << "],\"winner\":" << r.winner
                << ",\"averageRally\":" << Fixed(avg, 2) << ",\"longestRally\":" << r.longestRally
                << ",\"gameSeconds\":" << Fixed(r.gameSeconds, 1) << "}\n";
        } else {
            out << "match " << m + 1 << ": " << r.totals[0] << ":" << r.totals[1] << " games " << r.games[0]
                << ":" << r.games[1]
                << (r.finished() ? " winner " + std::to_string(r.winner) : std::string(" unfinished"))
                << ", rally average " << Fixed(avg, 2) << " longest " << r.longestRally << "\n";
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Strokes over points of the whole run, not the mean of the match averages. Matches of 40
    // strokes in 10 points and 120 in 20 give 160 / 30 = 5.33, where the mean of 4 and 6 would
    // give 5.
    const double avg = points ? static_cast<double>(strokes) / points : 0.0;
    // Each JSON object stands on its own line, so the output can be read line by line. The
    // violation examples appear only in the text form.
    if (options.json) {
        out << "{\"summary\":{\"matches\":" << options.matches << ",\"opponents\":[" << options.opponentI
            << "," << options.opponentJ << "],\"seed\":" << options.seed << ",\"wins\":[" << wins[0] << ","
            << wins[1] << "],\"unfinished\":" << unfinished << ",\"points\":[" << totals[0] << ","
            << totals[1] << "],\"averageRally\":" << Fixed(avg, 2) << ",\"longestRally\":" << longest
            << ",\"faults\":{\"Out\":" << faults[0] << ",\"PointWon\":" << faults[1]
            << ",\"Net\":" << faults[2] << "},\"gameSeconds\":" << Fixed(gameSeconds, 1)
            << ",\"frames\":" << frames << "}}\n";
        if (options.check)
            out << "{\"check\":{\"violations\":" << violations.total()
                << ",\"ballBelowPlane\":" << violations.ballBelowPlane
                << ",\"ballInsidePlayer\":" << violations.ballInsidePlayer
                << ",\"playerFrozen\":" << violations.playerFrozen
                << ",\"pointNotRefereed\":" << violations.pointNotRefereed << "}}\n";
        if (!options.deterministic) out << "{\"wallSeconds\":" << Fixed(wallSeconds, 3) << "}\n";
    } else {
        out << "summary: " << options.matches << " matches, opponents " << options.opponentI << " and "
            << options.opponentJ << ", seed " << options.seed << "\n";
        out << "wins " << wins[0] << ":" << wins[1];
        if (unfinished) out << " (" << unfinished << " unfinished)";
        out << "\npoints " << totals[0] << ":" << totals[1] << "\n";
        out << "rally average " << Fixed(avg, 2) << " strokes, longest " << longest << "\n";
        out << "faults Out " << faults[0] << ", PointWon " << faults[1] << ", Net " << faults[2] << "\n";
        out << "game time " << Fixed(gameSeconds, 1) << " s in " << frames << " frames\n";
        if (options.check) {
            out << "check: " << violations.total() << " violations (ball below the table plane "
                << violations.ballBelowPlane << ", ball inside a player " << violations.ballInsidePlayer
                << ", player frozen in a rally " << violations.playerFrozen << ", point not refereed "
                << violations.pointNotRefereed << ")\n";
            for (const std::string& e : examples) out << "  " << e << "\n";
        }
        // The last figure is game seconds per real second: 1200 s played in 4 s prints 300.0x. A
        // zero wall time prints 0.0 instead of dividing.
        if (!options.deterministic)
            out << "wall time " << Fixed(wallSeconds, 3) << " s ("
                << Fixed(wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0, 1) << "x game time)\n";
    }
    return 0;
}
