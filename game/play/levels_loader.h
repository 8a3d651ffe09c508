// Loads levels: the asset by its address (cached per level), the live level object under the game space,
// its content built and initialised with the level's setting, then LevelLoaded.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/rx/composite_disposable.h"
#include "engine/tasks/task.h"
#include "game/data/level.h"
#include "game/level/level_behaviour.h"
#include "game/level/level_data_asset.h"

namespace game::play {

// Sits on the persistent "LevelsController" object; the loader's state is reached through the class.
class LevelsLoader final : public engine::Component {
public:
    static constexpr const char* LEVELS_ROOT = "Levels";
    static constexpr const char* LEVEL_NAME_FORMAT = "Level_{0}.asset";
    static constexpr int OUT_OF_RANGE_SHIFT = 30;
    static constexpr const char* MENU_SCENE = "MainMenu";
    static constexpr const char* GAME_SPACE = "GAME_SPACE";

    // The loader's state for the running engine (so every engine, and every test, starts clean).
    class State final : public engine::EngineService {
    public:
        std::shared_ptr<data::Level> currentLevel;
        engine::Ref<level::LevelBehaviour> currentController;
        engine::Event<std::shared_ptr<data::Level>, level::LevelBehaviour&> levelLoaded;
        struct Cached {
            // Its document, or none when the text was read straight into `plain`.
            engine::assets::AssetHandle<engine::assets::AssetCatalogue::DataPtr> handle;
            std::shared_ptr<level::LevelDataAsset> plain;
            std::shared_ptr<level::LevelDataAsset> asset;  // read from the handle once and checked
        };
        std::map<int, Cached> cach;
        engine::Ref<engine::GameObject> container;
        // Each load takes a number; a load that finds a later number after a wait gives way to it.
        uint64_t loads = 0;
    };

    static std::shared_ptr<data::Level> CurrentLevel() { return S().currentLevel; }
    static level::LevelBehaviour* CurrentController() { return S().currentController.Get(); }
    static engine::Event<std::shared_ptr<data::Level>, level::LevelBehaviour&>& LevelLoaded() {
        return S().levelLoaded;
    }
    static bool IsCached(int index) { return S().cach.count(index) != 0; }

    static void Load(int index);
    static void LoadNext();
    static void LoadPrevious();
    static void ReloadCurrent();
    static void LoadMainMenu();
    static void LoadLevel(std::shared_ptr<data::Level> level);
    // The load itself; gives the new level object, or none when nothing was loaded (a missing level, an
    // asset that failed or is not a level, a build that failed, or a later load that took over).
    static engine::tasks::Task<engine::Ref<level::LevelBehaviour>> GetLoadedLevel(
        std::shared_ptr<data::Level> level);
    static void PreLoadLevel(std::shared_ptr<data::Level> level);
    // The asset address of a level index, folded into the catalogue's count.
    static std::string GetLevelPath(int index);
    static std::string GetLevelPath(int index, int count);
    // Index past the end: continues from the 31st level when there are more than 30; with 30 or fewer it
    // wraps, and with none it stays as given.
    static int FoldIndex(int index, int count);
    static engine::Transform* GetContainer();

    void Awake() override;
    void OnDestroy() override;

private:
    static State& S() { return engine::Engine::Current().Service<State>(); }
    static void Request(int index, const std::string& path);
    engine::rx::CompositeDisposable _subscriptions;
};

}  // namespace game::play
