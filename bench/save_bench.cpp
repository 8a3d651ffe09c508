// The main thread's share of a save of all four player records through the real file storage.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "game/data/game_settings_saved_data.h"
#include "game/data/loacal_data_storage.h"
#include "game/data/shop_data_storage.h"
#include "game/data/tutorial_data.h"
#include "game/data/user.h"

namespace {

namespace fs = std::filesystem;
using namespace game::data;

// What the game saves: the four records in a data directory on this machine's disk, not a tmpfs, so that
// flushing to disk costs what it costs for a player.
struct SaveFolder {
    fs::path dir;
    SaveFolder() {
        const fs::path base = fs::current_path() / "save_bench_data";
        fs::remove_all(base);
        fs::create_directories(base);
        dir = base;
        engine::Application::SetPersistentDataPath(dir.string());
    }
    ~SaveFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Time on the calling thread only; with `background` the writes, flushes and renames go to the writer
// thread, whose backlog is drained outside the timed part of each iteration.
void BM_SaveFourRecords(benchmark::State& state) {
    engine::Debug::SetSinks({});
    SaveFolder folder;
    const bool background = state.range(0) != 0;
    engine::platform::SetBackgroundFileSync(background);
    LoacalDataStorage storage;
    auto user = std::make_shared<User>();
    auto settings = std::make_shared<GameSettingsSavedData>();
    auto shop = std::make_shared<ShopDataStorage>();
    auto tutorial = std::make_shared<TutorialData>();
    for (auto _ : state) {
        storage.Save(user);
        storage.Save(settings);
        storage.Save(shop);
        storage.Save(tutorial);
        state.PauseTiming();
        engine::platform::FinishPendingFileWrites();
        state.ResumeTiming();
    }
    engine::platform::SetBackgroundFileSync(false);
}
BENCHMARK(BM_SaveFourRecords)->Arg(0)->Arg(1)->ArgName("background")->Unit(benchmark::kMicrosecond);

}  // namespace
