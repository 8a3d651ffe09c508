// Frame cost against the amount of content: synthetic 64 x 64 levels of mixed content, made here from a
// text map with a fixed seed, each played with the hero sliding to and fro along its own corridor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/game_setup.h"
#include "game/level/level_build.h"
#include "game/level/level_text_map.h"
#include "game/play/player_behaviour.h"
#include "sliding_hero.h"

namespace {

using namespace game::level;

constexpr int kSize = 64;

// Row 1 is the hero's corridor, walled in by rows 0 and 2; the other cells get a fixed mix of content
// in a shuffled order until `contents` are placed (walls, pickups, spikes, still and patrolling enemies).
std::string SyntheticLevelText(int contents, uint32_t seed) {
    std::vector<std::string> rows(kSize, std::string(kSize, '.'));
    auto put = [&](int x, int y, char c) { rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = c; };
    int placed = 0;
    for (int x = 0; x < kSize; ++x) {
        put(x, 0, '#');
        put(x, 2, '#');
        placed += 2;
    }
    put(0, 1, '#');
    put(kSize - 1, 1, '#');
    put(1, 1, 'P');
    placed += 2;
    std::vector<std::pair<int, int>> free;
    for (int y = 3; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) free.emplace_back(x, y);
    std::mt19937 random(seed);
    std::shuffle(free.begin(), free.end(), random);
    put(free[0].first, free[0].second, 'F');
    ++placed;
    static const char kMix[] = "####$$$**bb^^#EW#o#$";
    for (size_t i = 1; i < free.size() && placed < contents; ++i, ++placed)
        put(free[i].first, free[i].second, kMix[i % (sizeof kMix - 1)]);
    std::string text = "map\n";
    for (int y = kSize - 1; y >= 0; --y) text += rows[static_cast<size_t>(y)] + "\n";
    return text + "end\n";
}

struct Playground {
    engine::Engine eng;
    LevelBehaviour* level = nullptr;

    explicit Playground(int contents) {
        engine::Debug::SetSinks({});
        game::GameSetup::Install(eng);
        const LevelDataAsset asset = LevelTextMap::Parse(SyntheticLevelText(contents, 7), "synthetic");
        auto task = LevelBuild::Build(asset, "Level", nullptr, std::nullopt);
        while (!task.IsCompleted()) eng.Tick(1.0f / 60.0f);
        level = task.GetResult().Get();
        eng.RunFrames(10, 1.0f / 60.0f);  // content probes and first enemy steps settle
    }
};

// One 60 Hz frame with the hero always sliding; the argument is the number of contents in the level.
void BM_FrameVsContent(benchmark::State& state) {
    Playground p(static_cast<int>(state.range(0)));
    game::play::PlayerBehaviour* hero = p.level ? p.level->Player() : nullptr;
    if (!hero) {
        state.SkipWithError("the synthetic level has no hero");
        return;
    }
    bench::SlidingHero sliding(*hero);
    const int64_t before = bench::Allocations();
    for (auto _ : state) {
        sliding.KeepSliding();
        p.eng.Tick(1.0f / 60.0f);
    }
    state.counters["contents"] = static_cast<double>(state.range(0));
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) /
                                         static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_FrameVsContent)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Parsing and building a synthetic level of that many contents.
void BM_BuildVsContent(benchmark::State& state) {
    engine::Debug::SetSinks({});
    engine::Engine eng;
    game::GameSetup::Install(eng);
    const std::string text = SyntheticLevelText(static_cast<int>(state.range(0)), 7);
    for (auto _ : state) {
        const LevelDataAsset asset = LevelTextMap::Parse(text, "synthetic");
        auto task = LevelBuild::Build(asset, "Level", nullptr, std::nullopt);
        while (!task.IsCompleted()) eng.Tick(1.0f / 60.0f);
        state.PauseTiming();
        if (LevelBehaviour* level = task.GetResult().Get()) engine::Object::Destroy(&level->GetGameObject());
        eng.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildVsContent)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
