// A fresh engine with the stand-in level templates, and helpers to build grids and assets in tests.
#pragma once

#include <memory>
#include <string>

#include "app/level_templates.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/tasks/task.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/level/level_types.h"
#include "support/engine_fixture.h"

namespace leveltest {

class LevelTest : public testsupport::EngineTest {
protected:
    LevelTest() {
        game::level::LevelTypes::RegisterAll();
        app::RegisterLevelTemplates(Catalogue());
    }

    engine::assets::AssetCatalogue& Catalogue() { return engine->Service<engine::assets::AssetCatalogue>(); }
    // Runs frames until the task ends (templates arrive in the frame after they are asked for), then gives
    // its result or throws its error.
    template <class T>
    T Await(engine::tasks::Task<T> task, int maxFrames = 20) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }
    // A template at an address that builds an object with the components T... (none: an empty object).
    template <class... T>
    void Template(const std::string& address) {
        Catalogue().RegisterTemplate(address, [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("stand-in", parent);
            (go->AddComponent<T>(), ...);
            return go;
        });
    }

    // A level root with a built 64 x 64 grid.
    game::level::LevelBehaviour* MakeLevel(const std::string& name = "Level") {
        auto* go = engine::GameObject::Create(name);
        auto* level = go->AddComponent<game::level::LevelBehaviour>();
        Await(level->CreateGrid());
        return level;
    }
    game::level::CellBehaviour* Cell(game::level::LevelBehaviour& level, int column, int row) {
        return level.Grid()->CellAt({column, row});
    }
    // Adds the factory to the cell and creates its object, as the level build does.
    template <class F>
    std::shared_ptr<F> Put(game::level::LevelBehaviour& level, int column, int row,
                           std::shared_ptr<F> factory) {
        auto* cell = Cell(level, column, row);
        cell->Add(factory);
        Await(factory->Create(level.CurrentSetting(), cell->GetTransform()));
        return factory;
    }
};

}  // namespace leveltest
