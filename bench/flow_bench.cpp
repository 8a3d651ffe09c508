// The game around the levels: how long the program takes from its start to the first frame in which the
// hero of level 1 takes input (a first launch, headless and in a window), and the save at a level's end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/db.h"
#include "game/game_setup.h"
#include "game/meta/meta_configs.h"
#include "game/meta/resources_controller.h"
#include "game/play/level_competion_handler.h"
#include "game/play/level_progress.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh data folder: every run is a first launch, which goes straight to level 1.
std::string FreshDataDir(const char* name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// Runs the program and returns the seconds from its spawn to the log line of the first playable frame;
// negative when it never came.
double TimeToPlayable(bool headless) {
    const std::string data = FreshDataDir(headless ? "slidemaze_bench_headless" : "slidemaze_bench_window");
    std::vector<std::string> args{SLIDEMAZE_PROGRAM, "--data-dir", data, "--frames", "30"};
    if (headless) args.push_back("--headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SLIDEMAZE_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    std::string text;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
        if (seconds < 0 && text.find("[LOADING]: Level 1 is playable") != std::string::npos)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    close(out[0]);
    if (spawned == 0) waitpid(pid, nullptr, 0);
    return seconds;
}

void StartToPlayable(benchmark::State& state, bool headless) {
    if (!headless) setenv("SDL_VIDEODRIVER", "dummy", 0);  // a window without a display
    for (auto _ : state) {
        const double seconds = TimeToPlayable(headless);
        if (seconds < 0) {
            state.SkipWithError("the program never reported level 1 as playable");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
void BM_StartToPlayableHeadless(benchmark::State& state) {
    StartToPlayable(state, true);
}
void BM_StartToPlayableWindowed(benchmark::State& state) {
    StartToPlayable(state, false);
}
BENCHMARK(BM_StartToPlayableHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartToPlayableWindowed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A level won by a player well into the campaign (200 levels played, a few resources): the record
// written and the saved file replaced.
void BM_LevelEndSave(benchmark::State& state) {
    engine::Debug::SetSinks({});
    engine::Engine eng;
    game::GameSetup::Install(eng);
    eng.Service<engine::assets::AssetCatalogue>().SetRoot(SLIDEMAZE_SOURCE_ASSETS);
    const std::string data = FreshDataDir("slidemaze_bench_save");
    engine::Application::SetPersistentDataPath(data);
    std::string levels;
    for (int i = 0; i < 200; ++i) levels += std::string(i ? "," : "") + R"({"_isCompleted":true,"_rank":2})";
    std::ofstream(data + "/User.json")
        << R"({"_levelsPlayed":250,"_currentLevel":200,"_maxLevel":200,)"
        << R"("_resources":{"_keys":["Gold","Key","Shild"],"_values":[500,3,2]},)"
        << R"("_levels":[)" << levels << "]}";
    game::data::Db::SetInstance(nullptr);
    auto init = game::data::Db::Instance().Initialize();
    while (!init.IsCompleted()) eng.Tick(1.0f / 60.0f);
    game::meta::MetaConfigs::RegisterTypes();
    auto config = game::meta::MetaConfigs::Load<game::meta::ResourcesConfig>(
        eng.Service<engine::assets::AssetCatalogue>(), game::meta::ResourcesConfig::PATH);
    auto resources = std::make_shared<game::meta::ResourcesController>(config);
    auto progress = std::make_shared<game::play::LevelProgress>();
    game::play::LevelCompetionHandler handler(resources, config);
    auto level = game::data::Db::Instance().Content().Levels()[3];
    for (auto _ : state) {
        resources->LevelStorage().Change(config->GetCoinsResource(),
                                         game::foundation::ValueChange("Gold", 2));
        auto end = handler.OnLevelCompleted(
            game::level::LevelCompletedData(level, true, {}, progress, resources, config));
        benchmark::DoNotOptimize(end.IsCompleted());
    }
    handler.Dispose();
    resources->Dispose();
    game::data::Db::SetInstance(nullptr);
}
BENCHMARK(BM_LevelEndSave)->Unit(benchmark::kMicrosecond);

}  // namespace
