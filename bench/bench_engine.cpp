// Cost of the engine's frame loop with a few hundred components, headless.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override {
        // Writing the transform here makes the fixed-step callback do work too, beside Update.
        transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.001f));
    }
};
}  // namespace

// Objects are created outside the timed loop, so an iteration is one tick over 100 or 1000
// spinners, and the closing Reset leaves none for the next benchmark.
static void BM_FrameWithComponents(benchmark::State& state) {
    engine::World::Reset();
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    for (auto _ : state) engine::World::Current().Tick(1.0 / 60.0);
    engine::World::Reset();
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);
