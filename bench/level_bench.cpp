// Building the densest shipped level: parsing its asset, the grid, creating and initialising its content,
// in the game scene (whose context some content needs).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/game_setup.h"
#include "game/level/level_build.h"
#include "game_scene_session.h"

namespace fs = std::filesystem;
using namespace game::level;

namespace {

// The shipped level with the most content factories, as text.
const std::string& DensestLevelText() {
    static const std::string text = [] {
        std::string best;
        size_t bestCount = 0;
        for (auto& e : fs::directory_iterator(fs::path(SLIDEMAZE_SOURCE_ASSETS) / "Levels")) {
            if (e.path().extension() != ".asset") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            size_t count = 0;
            const LevelDataAsset asset = LevelDataAsset::Parse(ss.str(), e.path().string());
            for (auto& pair : asset.Data()) count += pair.Content().size();
            if (count > bestCount) {
                bestCount = count;
                best = ss.str();
            }
        }
        return best;
    }();
    return text;
}

void BM_ParseLevelAsset(benchmark::State& state) {
    bench::GameSceneSession session;
    const std::string& text = DensestLevelText();
    for (auto _ : state) benchmark::DoNotOptimize(LevelDataAsset::Parse(text, "densest"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLevelAsset);

// Runs frames until the build is done (templates arrive in the frame after they are asked for).
LevelBehaviour* Finish(engine::Engine& eng, engine::tasks::Task<engine::Ref<LevelBehaviour>> task) {
    while (!task.IsCompleted()) eng.Tick(1.0f / 60.0f);
    return task.GetResult().Get();
}

// One build per iteration, with the frames it takes; tearing the level down again is not timed.
void BM_BuildLevel(benchmark::State& state) {
    bench::GameSceneSession session;
    engine::Engine& eng = session.eng;
    const bool gridOnly = state.range(0) == 0;
    const LevelDataAsset asset = LevelDataAsset::Parse(DensestLevelText(), "densest");
    const LevelDataAsset empty;
    for (auto _ : state) {
        LevelBehaviour* level =
            Finish(eng, LevelBuild::Build(gridOnly ? empty : asset, "Level", nullptr, std::nullopt));
        state.PauseTiming();
        engine::Object::Destroy(&level->GetGameObject());
        eng.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLevel)->Arg(0)->Arg(1)->ArgName("content")->Unit(benchmark::kMillisecond);

// The timed part of a level start on its own, so that a profile can count only it
// (`valgrind --tool=callgrind --toggle-collect='*ParseAndBuildOnce*'`).
[[gnu::noinline]] LevelBehaviour* ParseAndBuildOnce(engine::Engine& eng) {
    LevelDataAsset asset = LevelDataAsset::Parse(DensestLevelText(), "densest");
    return Finish(eng, LevelBuild::Build(asset, "Level", nullptr, std::nullopt));
}

// Parse, grid, create and init together, as a level start costs.
void BM_ParseAndBuildLevel(benchmark::State& state) {
    bench::GameSceneSession session;
    engine::Engine& eng = session.eng;
    DensestLevelText();
    for (auto _ : state) {
        LevelBehaviour* level = ParseAndBuildOnce(eng);
        state.PauseTiming();
        engine::Object::Destroy(&level->GetGameObject());
        eng.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseAndBuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace
