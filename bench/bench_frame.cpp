// One steady headless frame of a computer-versus-computer match, as the simulator runs it: the
// time per frame, and the heap allocations a frame makes, counted by replacing the program's
// global operator new. "allocs/frame" is the average over the measured frames and "allocFrames"
// the share of frames that allocated at all (strokes and bounces rebuild a physics body; a steady
// frame of running, flying and posing should allocate nothing). Run it under `taskset -c 0`.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "match/AiMatchController.h"
#include "match/MatchController.h"
#include "match/MatchParameters.h"
#include "match/MatchSimulator.h"
#include "players/data/PlayerDeffinition.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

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
    c->parkBallBetweenPoints = true;  // as the simulator plays it
    return c;
}

void BM_HeadlessMatchFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    StartMatch(1);
    for (int i = 0; i < 600; ++i) engine::World::Current().Tick(1.0 / 60.0);  // past the opening
    long long frames = 0, allocating = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        const long long at = g_allocations.load();
        engine::World::Current().Tick(1.0 / 60.0);
        allocating += g_allocations.load() != at ? 1 : 0;
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocFrames"] = static_cast<double>(allocating) / static_cast<double>(frames);
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    engine::World::Reset();
}
BENCHMARK(BM_HeadlessMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);
}  // namespace
