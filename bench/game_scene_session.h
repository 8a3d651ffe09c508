// The game scene as the program plays levels in it (its injection context serves the content that needs
// the scene, such as chests), over a fresh data folder and the shipped catalogue, with the level loader.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/data/db.h"
#include "game/game_setup.h"
#include "game/play/game_scene.h"
#include "game/play/levels_loader.h"

namespace bench {

class GameSceneSession {
public:
    GameSceneSession() {
        engine::Debug::SetSinks({});
        game::GameSetup::Install(eng);
        eng.Service<engine::assets::AssetCatalogue>().SetRoot(SLIDEMAZE_SOURCE_ASSETS);
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        engine::Application::SetPersistentDataPath(_dataDir.string());
        game::data::Db::SetInstance(nullptr);
        auto init = game::data::Db::Instance().Initialize();
        while (!init.IsCompleted()) eng.Tick(kFrame);
        engine::GameObject::Create("LevelsController")->AddComponent<game::play::LevelsLoader>();
        auto load = eng.Scenes().LoadScene(game::play::kGameSceneName);
        while (!load->IsDone()) eng.Tick(kFrame);
    }
    ~GameSceneSession() {
        game::data::Db::SetInstance(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
    GameSceneSession(const GameSceneSession&) = delete;
    GameSceneSession& operator=(const GameSceneSession&) = delete;

    // The level of that catalogue index through the level loader, after the frames its load takes.
    game::level::LevelBehaviour* LoadAndWait(int index) {
        auto task =
            game::play::LevelsLoader::GetLoadedLevel(game::data::Db::Instance().Content().Levels()[index]);
        while (!task.IsCompleted()) eng.Tick(kFrame);
        return task.GetResult().Get();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Engine eng;

private:
    std::filesystem::path _dataDir =
        std::filesystem::temp_directory_path() / ("slidemaze_bench_scene_" + std::to_string(getpid()));
};

}  // namespace bench
