// Playing a level: loading and building one from its asset through the level loader (the asset not cached),
// and one frame of a level with the hero sliding back and forth and every content object live.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "engine/core/game_object.h"
#include "game/play/levels_loader.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "game_scene_session.h"
#include "sliding_hero.h"

namespace {

using game::play::LevelsLoader;
using Session = bench::GameSceneSession;

// Level 5 is the largest shipped level; each iteration reads its file again.
void BM_LoadAndBuildLevel(benchmark::State& state) {
    Session s;
    for (auto _ : state) {
        state.PauseTiming();
        LevelsLoader::State& st = s.eng.Service<LevelsLoader::State>();
        st.cach.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.LoadAndWait(4));
    }
}
BENCHMARK(BM_LoadAndBuildLevel)->Unit(benchmark::kMillisecond);

// One 60 Hz frame with the hero always sliding along the level's long corridor.
void BM_FrameWithSlidingHero(benchmark::State& state) {
    Session s;
    game::level::LevelBehaviour* level = s.LoadAndWait(4);
    game::play::PlayerBehaviour* hero = level->Player();
    bench::SlidingHero sliding(*hero);
    int64_t slides = 0;
    int64_t steadyFrames = 0, steadyAllocations = 0;
    for (auto _ : state) {
        const bool started = sliding.KeepSliding();
        slides += started ? 1 : 0;
        const int64_t before = bench::Allocations();
        s.eng.Tick(1.0f / 60.0f);
        if (!started && sliding.IsMoving()) {
            ++steadyFrames;
            steadyAllocations += bench::Allocations() - before;
        }
    }
    state.counters["slides"] = static_cast<double>(slides);
    // A started slide makes its command and subscriptions; a frame in the middle of a slide makes none.
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
}
BENCHMARK(BM_FrameWithSlidingHero)->Unit(benchmark::kMicrosecond);

}  // namespace
