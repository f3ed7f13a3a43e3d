// The seeded round robin behind the balance table: every pair of the chosen definitions plays the
// same number of matches, each side serving first in half of them so the first serve cancels out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "match/MatchSimulator.h"
#include "players/data/PlayerDeffinition.h"

namespace {
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A width of 0 adds no padding, as the JSON and the messages need; Cell(62.3, 6, 0) gives "62"
// padded on the left to six characters for the table.
std::string Cell(double v, int width, int decimals) {
    char b[48];
    std::snprintf(b, sizeof b, "%*.*f", width, decimals, v);
    return b;
}

// Totals for one direction of a pair. Only wins differs between (a, b) and (b, a); the other
// fields are kept equal in both.
struct PairResult {
    int wins = 0;  // of the row definition
    int played = 0;
    long long strokes = 0;
    int points = 0;
    double gameSeconds = 0.0;
};
}  // namespace

// Returns 2 when the options or the loaded definitions cannot give a table, and 0 otherwise.
// Missed balance targets are only reported in the output and do not change the return value.
int RunBalanceCommand(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    const int count = static_cast<int>(PlayerDeffinition::instance().players.size());
    if (count == 0) {
        err << "no opponent definitions are loaded\n";
        return 2;
    }
    std::vector<int> defs = options.definitions;
    if (defs.empty()) {
        // Starting at the remainder makes the last definition part of the table: with 23 loaded,
        // 22 % 5 = 2 gives 2, 7, 12, 17 and 22.
        for (int d = (count - 1) % 5; d < count; d += 5) defs.push_back(d);
    }
    for (int d : defs)
        if (d < 0 || d >= count) {
            err << "balance definitions run from 0 to " << count - 1 << "\n";
            return 2;
        }
    // Sorting makes the lower index come first in every pair, which the five-apart check relies
    // on. Removing duplicates keeps a definition from being paired with itself.
    std::sort(defs.begin(), defs.end());
    defs.erase(std::unique(defs.begin(), defs.end()), defs.end());
    // At least two definitions are also what makes defs[n - 2] valid further down.
    if (defs.size() < 2 || options.matchesPerPair < 1 || options.matchesPerPair > 10000) {
        err << "the balance run needs two definitions and 1 to 10000 matches per pair\n";
        return 2;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    const std::size_t n = defs.size();
    // Every pair of the table, then (in the default run) every definition against the one five
    // below it that the table's stride leaves out: the ladder must hold between all of them, not
    // only at multiples of five.
    std::vector<std::pair<int, int>> pairs;
    // Each unordered pair appears once, so five definitions give ten pairs.
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) pairs.emplace_back(defs[a], defs[b]);
    const auto inTable = [&defs](int d) { return std::find(defs.begin(), defs.end(), d) != defs.end(); };
    // With 23 definitions there are 18 pairs five apart; the table already holds 4 of them, so 14
    // are added here. A pair the table has must not be added again, or its matches would be
    // counted twice in the same results.
    if (options.definitions.empty())
        for (int d = 0; d + 5 < count; ++d)
            if (!inTable(d) || !inTable(d + 5)) pairs.emplace_back(d, d + 5);
    // Keyed (row, column): the wins are the row definition's.
    std::map<std::pair<int, int>, PairResult> results;
    for (std::size_t pairIndex = 0; pairIndex < pairs.size(); ++pairIndex) {
        const auto [a, b] = pairs[pairIndex];
        // Both references stay valid although the second lookup may insert, because std::map does
        // not move its elements.
        PairResult& ab = results[{a, b}];
        PairResult& ba = results[{b, a}];
        for (int m = 0; m < options.matchesPerPair; ++m) {
            const bool aFirst = m % 2 == 0;
            // Each match has its own seed, built from the run's seed, the pair's place in the list
            // and the match number: seed 1, pair 2, match 3 gives 1000003 + 20014 + 3 = 1020020.
            // Match numbers stay below 10000, under the pair step of 10007, so two pairs never
            // share a seed within a run. Reordering pairs changes the results.
            const std::uint64_t seed =
                options.seed * 1000003ull + pairIndex * 10007ull + static_cast<std::uint64_t>(m);
            const MatchOutcome r = aFirst ? PlayAiMatch(a, b, seed, options.numPointsInGame)
                                          : PlayAiMatch(b, a, seed, options.numPointsInGame);
            ++ab.played;
            ++ba.played;
            // The assignment runs from right to left: the match is added to ba and the new total
            // is copied to ab, which keeps both directions equal.
            ab.strokes = ba.strokes += r.strokes;
            ab.points = ba.points += r.points;
            ab.gameSeconds = ba.gameSeconds += r.gameSeconds;
            // An unfinished match still counts as played and adds its strokes and time, but
            // neither side gets a win, so the two win rates of a pair can add up to less than 100.
            if (!r.finished()) continue;
            // Winner 0 is whoever was passed first. In an odd match b goes first, so winner 1
            // gives false == false, and the win is a's.
            const bool aWon = (r.winner == 0) == aFirst;
            ++(aWon ? ab : ba).wins;
        }
    }
    // Taken before the person's matches so that it measures the round robin alone.
    const double roundRobinSeconds = SecondsSince(wallStart);
    // The person's matches take most of the run: the printed total covers them, and each part is named.
    auto personRow = [&options, &out] {
        const auto personStart = std::chrono::steady_clock::now();
        if (options.humanSigma > 0.0f) PrintHumanRow(options, out);
        return SecondsSince(personStart);
    };

    // By definition: the row's results against the column.
    auto result = [&results](int a, int b) -> const PairResult& { return results.at({a, b}); };
    auto rate = [&](int a, int b) {
        const PairResult& r = result(a, b);
        return r.played ? 100.0 * r.wins / r.played : 0.0;
    };
    auto minutes = [&](int a, int b) {
        const PairResult& r = result(a, b);
        return r.played ? r.gameSeconds / 60.0 / r.played : 0.0;
    };
    auto rally = [&](int a, int b) {
        const PairResult& r = result(a, b);
        return r.points ? static_cast<double>(r.strokes) / r.points : 0.0;
    };

    // Each definition against the one five below it: a clear edge that still leaves the weaker side
    // some matches, and rallies of a sensible length between them.
    std::vector<std::pair<int, int>> fiveApart;  // (stronger, weaker)
    // The lower index comes first in pairs, so b - a is positive; the entry is turned round
    // because the higher index is taken as the stronger side.
    for (const auto& [a, b] : pairs)
        if (b - a == 5) fiveApart.emplace_back(b, a);
    std::sort(fiveApart.begin(), fiveApart.end());
    std::vector<std::string> misses;
    for (const auto& [strong, weak] : fiveApart) {
        // The limits themselves pass: 12 wins in 20 matches is 60 % and is accepted, 11 wins is 55
        // % and is listed.
        if (rate(strong, weak) < 60.0 || rate(strong, weak) > 90.0)
            misses.push_back(std::to_string(strong) + " beats " + std::to_string(weak) + " in " +
                             Cell(rate(strong, weak), 0, 0) + " % (60 to 90 wanted)");
        if (rally(strong, weak) < 4.0 || rally(strong, weak) > 10.0)
            misses.push_back("average rally between " + std::to_string(weak) + " and " +
                             std::to_string(strong) + " is " + Cell(rally(strong, weak), 0, 2) +
                             " strokes (4 to 10 wanted)");
    }
    // The two highest indices are both in the table, so their result exists in a chosen run as
    // well as in the default one.
    const double topRally = rally(defs[n - 1], defs[n - 2]);
    if (options.json) {
        // One object per line, with both directions of each pair, in the map's (row, column)
        // order.
        for (const auto& [key, r] : results)
            out << "{\"row\":" << key.first << ",\"column\":" << key.second
                << ",\"winRate\":" << Cell(rate(key.first, key.second), 0, 1)
                << ",\"averageRally\":" << Cell(rally(key.first, key.second), 0, 2)
                << ",\"minutesPerMatch\":" << Cell(minutes(key.first, key.second), 0, 2)
                << ",\"matches\":" << r.played << "}\n";
        out << "{\"summary\":{\"matchesPerPair\":" << options.matchesPerPair << ",\"seed\":" << options.seed
            << ",\"strongestAverageRally\":" << Cell(topRally, 0, 2)
            << ",\"ok\":" << (misses.empty() ? "true" : "false") << "}}\n";
        const double personSeconds = personRow();
        // Wall times differ from run to run, so a deterministic run must leave them out.
        if (!options.deterministic) {
            const double wallSeconds = SecondsSince(wallStart);
            out << "{\"wallSeconds\":" << Cell(wallSeconds, 0, 3)
                << ",\"roundRobinSeconds\":" << Cell(roundRobinSeconds, 0, 3)
                << ",\"personSeconds\":" << Cell(personSeconds, 0, 3) << "}\n";
        }
        return 0;
    }
    out << "win rate (%) of the row against the column, " << options.matchesPerPair
        << " matches per pair, seed " << options.seed << "\n";
    out << "     ";
    for (int d : defs) out << Cell(d, 6, 0);
    out << "\n";
    for (std::size_t a = 0; a < n; ++a) {
        out << Cell(defs[a], 4, 0) << " ";
        // Only the table's definitions appear here; the extra pairs five apart show up in their
        // own list below.
        for (std::size_t b = 0; b < n; ++b)
            out << (a == b ? std::string("     -") : Cell(rate(defs[a], defs[b]), 6, 0));
        out << "\n";
    }
    out << "average rally (strokes) and game time per match (min) per pair:\n";
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            out << "  " << defs[a] << "-" << defs[b] << " " << Cell(rally(defs[a], defs[b]), 0, 2)
                << " strokes, " << Cell(minutes(defs[a], defs[b]), 0, 2) << " min\n";
    // A single such pair is already in the table and the rally list, so the section would only
    // repeat it.
    if (fiveApart.size() > 1) {
        out << "each definition against the one five below it (win rate, average rally):\n";
        for (const auto& [strong, weak] : fiveApart)
            out << "  " << strong << "-" << weak << " " << Cell(rate(strong, weak), 0, 0) << " %, "
                << Cell(rally(strong, weak), 0, 2) << " strokes\n";
    }
    if (misses.empty())
        out << "balance: ok\n";
    else
        for (const std::string& m : misses) out << "balance: not met: " << m << "\n";
    // Runs before the total is read, so the wall time covers the person's matches too.
    const double personSeconds = personRow();
    if (!options.deterministic) {
        const double wallSeconds = SecondsSince(wallStart);
        out << "wall time " << Cell(wallSeconds, 0, 3) << " s (round robin " << Cell(roundRobinSeconds, 0, 3)
            << " s";
        if (options.humanSigma > 0.0f)
            out << ", the scripted person's matches " << Cell(personSeconds, 0, 3) << " s";
        out << ")\n";
    }
    return 0;
}
