// Cost of the flight model's queries: one closed-form position, one launch solution, and the
// clearance search the players run for every aimed shot.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "physics/Ball.h"
#include "physics/FlightSymulationLinearAirDrag.h"
#include "physics/Table.h"

namespace {
Ball* MakeBall() {
    engine::World::Reset();
    engine::GameObject* o = engine::GameObject::Create("Ball");
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    Ball* b = o->AddComponent<Ball>();
    b->table = engine::GameObject::Create("Table")->AddComponent<Table>();
    return b;
}

void BM_Position(benchmark::State& state) {
    FlightSymulationLinearAirDrag flight;
    flight.Fire({0, 1, -5}, {1, 4, 9}, {0, -9.81f, 0}, 6.8f);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(flight.Position(t));
        t = t < 3.0f ? t + 0.001f : 0.0f;
    }
}
BENCHMARK(BM_Position);

void BM_ShootLinearDrag(benchmark::State& state) {
    Ball* ball = MakeBall();
    for (auto _ : state) {
        ball->transform().SetPosition({0.5f, 1.0f, -5.0f});
        ball->ShootLinearDrag(1.2f, -1.0f, 5.0f, 9.1f, 9.81f, {-1.5f, 0.0f, 9.0f});
        benchmark::DoNotOptimize(ball->positionAtNet());
    }
    engine::World::Reset();
}
BENCHMARK(BM_ShootLinearDrag);

void BM_minTimeForHeightAndPosition(benchmark::State& state) {
    Ball* ball = MakeBall();
    ball->transform().SetPosition({0.5f, 1.0f, -5.0f});
    const float clearance = static_cast<float>(state.range(0)) / 10.0f;
    for (auto _ : state) benchmark::DoNotOptimize(ball->minTimeForHeightAndPosition(clearance, {-1, 0, 4}));
    engine::World::Reset();
}
// 0.3 above the net: a typical stroke; 50: nothing clears, the whole 5 s grid is searched.
BENCHMARK(BM_minTimeForHeightAndPosition)->Arg(3)->Arg(500);
}  // namespace
