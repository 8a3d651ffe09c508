// The whole game as the program runs it, headless: the game installed, the run started from the first
// scene with the stand-in screens' policy, on a data directory of the test's own and the shipped assets;
// helpers to wait for the flow and to slide the real hero.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/di/scene_context.h"
#include "engine/platform/input_system.h"
#include "game/data/db.h"
#include "game/game_setup.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/play/game_controller.h"
#include "game/play/levels_loader.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"
#include "game/play/player_scores.h"
#include "tests/game/support/game_fixture.h"

namespace flowtest {

using LevelState = game::play::GameController::LevelState;

class GameFlowTest : public testsupport::GameTest {
protected:
    GameFlowTest() {
        Catalogue().SetRoot(SLIDEMAZE_SOURCE_ASSETS);
        engine->Service<engine::platform::InputSystem>().SetFallbackDpi(160);
        game::data::Db::SetInstance(nullptr);
    }
    ~GameFlowTest() override { game::data::Db::SetInstance(nullptr); }

    // A saved player record of the test's own (the fields given as JSON, e.g. "_levelsPlayed":3).
    void SaveUser(const std::string& fields) {
        std::ofstream(dataDir.File("User.json")) << "{" << fields << "}";
    }
    std::string SavedUserFile() const {
        std::ifstream in(dataDir.File("User.json"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The run, as the program starts it; the returning player's simulated loading is left out unless asked.
    void StartGame(int level = 0, bool fakeLoading = false) {
        options.level = level;
        options.skipFakeLoading = !fakeLoading;
        game::GameSetup::Start(options);
    }
    // Frames until the condition holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    std::string SceneName() const {
        engine::Scene* scene = engine->Scenes().ActiveScene();
        return scene ? scene->Name() : "";
    }
    static game::play::GameController* Controller() {
        return engine::FindObjectOfType<game::play::GameController>();
    }
    static game::level::LevelBehaviour* Level() { return game::play::LevelsLoader::CurrentController(); }
    static game::play::PlayerBehaviour* Hero() { return Level() ? Level()->Player() : nullptr; }
    static int LevelNumber() {
        auto level = game::play::LevelsLoader::CurrentLevel();
        return level ? level->Index() + 1 : 0;
    }
    // A single of the game scene's container.
    template <class T>
    static std::shared_ptr<T> Resolve() {
        return engine::di::SceneContext::For(*Controller())->GetContainer().ResolveShared<T>();
    }
    static LevelState State() { return Controller() ? Controller()->State().Value() : LevelState::Loading; }
    // Frames until level `number` is being played in the game scene.
    bool WaitForLevel(int number, int maxFrames = 600) {
        return RunUntil(
            [number] { return LevelNumber() == number && Hero() && State() == LevelState::Playing; },
            maxFrames);
    }
    engine::Vector2Int HeroCell() const {
        game::play::PlayerBehaviour* hero = Hero();
        auto at =
            hero && hero->CurrentCell() ? Level()->Grid()->CoordinatesOf(*hero->CurrentCell()) : std::nullopt;
        return at ? *at : engine::Vector2Int{-1, -1};
    }
    // One slide of the real hero, run until it stands (or dies).
    void Slide(engine::Vector2 direction) {
        Hero()->Movement()->Move(direction);
        RunUntil([] { return !Hero() || !Hero()->Movement()->IsMoving(); }, 240);
        Frames(2);
    }
    // Game seconds (frames of 1/60 s of real time, each scaled by the time scale at that moment).
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::shared_ptr<game::data::User> User() const { return game::data::Db::Instance().User(); }

    game::GameSetup::StartOptions options;
};

}  // namespace flowtest
