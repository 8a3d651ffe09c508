// Frame step cost of the engine core with many live components.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
    engine::Debug::SetSinks({});
    engine::Engine eng;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("obj")->AddComponent<Spinner>();
    for (auto _ : state) eng.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(5000);

}  // namespace

namespace {

// Freeing a level-sized tree (a root with 4096 children) at the end of a frame.
void BM_DestroyLargeTree(benchmark::State& state) {
    engine::Debug::SetSinks({});
    engine::Engine eng;
    for (auto _ : state) {
        state.PauseTiming();
        auto* root = engine::GameObject::Create("root");
        for (int i = 0; i < 4096; ++i) engine::GameObject::Create("cell", &root->GetTransform());
        state.ResumeTiming();
        engine::Object::Destroy(root);
        eng.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_DestroyLargeTree)->Unit(benchmark::kMillisecond);

}  // namespace
