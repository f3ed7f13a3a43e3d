// One steady headless frame of a computer-versus-computer match, as the simulator runs it: the
// time per frame, and the heap allocations a frame makes, counted by replacing the program's
// global operator new. "allocs/frame" is the average over the measured frames and "allocFrames"
// the share of frames that allocated at all (strokes and bounces rebuild a physics body; a steady
// frame of running, flying and posing should allocate nothing). Run it under `taskset -c 0`.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/AiMatchController.h"
#include "match/MatchController.h"
#include "match/MatchParameters.h"
#include "match/MatchSimulator.h"
#include "players/data/PlayerDeffinition.h"

namespace {
AiMatchController* StartMatch(std::uint64_t seed) {
    engine::World::Reset();
    engine::Random::Seed(seed);
    auto parameters = std::make_shared<MatchParameters>();
    parameters->gameMode = GameMode::GameModeArcade;
    parameters->numPointsInGame = 1000;  // never ends while we measure
    MatchController::SetInitParameters(parameters);
    const int mid = static_cast<int>(PlayerDeffinition::instance().players.size()) / 2;
    AiMatchController* c = BuildAiMatch(mid, mid + 1);
    c->setup.parkBallBetweenPoints = true;  // as the simulator plays it
    return c;
}

void BM_HeadlessMatchFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    StartMatch(1);
    for (int i = 0; i < 600; ++i) engine::World::Current().Tick(1.0 / 60.0);  // past the opening
    long long frames = 0, allocating = 0;
    const long long before = bench_support::AllocationCount();
    for (auto _ : state) {
        const long long at = bench_support::AllocationCount();
        engine::World::Current().Tick(1.0 / 60.0);
        allocating += bench_support::AllocationCount() != at ? 1 : 0;
        ++frames;
    }
    const long long allocations = bench_support::AllocationCount() - before;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocFrames"] = static_cast<double>(allocating) / static_cast<double>(frames);
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    engine::World::Reset();
}
BENCHMARK(BM_HeadlessMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
}  // namespace
