// One whole headless match of 11 points between two mid-strength computer players, as the
// simulator plays it: wall time per match and simulated frames per second of wall time.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "match/MatchSimulator.h"
#include "players/data/PlayerDeffinition.h"

namespace {

void BM_HeadlessElevenPointMatch(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    const int mid = static_cast<int>(PlayerDeffinition::instance().players.size()) / 2;
    std::uint64_t seed = 1;
    long long frames = 0, points = 0;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        const MatchOutcome r = PlayAiMatch(mid, mid + 1, seed++);
        frames += r.frames;
        points += r.points;
        gameSeconds += r.gameSeconds;
        benchmark::DoNotOptimize(r.totals);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames/match"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["points/match"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kAvgIterations);
    state.counters["gameSeconds/match"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HeadlessElevenPointMatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
