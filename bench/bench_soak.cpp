// The soak run: 1000 seeded headless matches in one process, with the resident memory sampled
// after every match. Memory must stay flat once the first matches have filled the caches, so a
// leak per match (a world, a singleton, a log buffer kept alive) shows as growth here. Figures are
// reported as counters: resident size after warm-up, at the end, the peak, and the growth from
// the warm-up level to the peak in percent.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "match/MatchSimulator.h"
#include "players/data/PlayerDeffinition.h"

namespace {

double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_SoakThousandMatches(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    const int matches = static_cast<int>(state.range(0));
    const int warmUp = matches / 10;
    const int count = static_cast<int>(PlayerDeffinition::instance().players.size());
    for (auto _ : state) {
        double afterWarmUp = 0.0, peak = 0.0, last = 0.0;
        long long frames = 0;
        for (int m = 0; m < matches; ++m) {
            // Every pairing of strengths in turn, so all opponent data and code paths are used.
            const MatchOutcome r =
                PlayAiMatch(m % count, (m * 7 + 3) % count, 1000 + static_cast<std::uint64_t>(m));
            frames += r.frames;
            last = ResidentKiB();
            if (m + 1 == warmUp) afterWarmUp = last;
            if (m + 1 >= warmUp) peak = std::max(peak, last);
            if ((m + 1) % 100 == 0)
                std::fprintf(stderr, "soak: %d matches, resident %.0f KiB\n", m + 1, last);
        }
        state.counters["residentAfterWarmUpKiB"] = afterWarmUp;
        state.counters["residentEndKiB"] = last;
        state.counters["residentPeakKiB"] = peak;
        state.counters["growthPercent"] = afterWarmUp > 0 ? (peak - afterWarmUp) * 100.0 / afterWarmUp : 0.0;
        state.counters["frames"] = static_cast<double>(frames);
    }
}
BENCHMARK(BM_SoakThousandMatches)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
