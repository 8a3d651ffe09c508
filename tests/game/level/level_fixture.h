// A fresh engine with the stand-in level templates, and helpers to build grids and assets in tests.
#pragma once

#include <memory>
#include <string>

#include "app/level_templates.h"
#include "engine/core/game_object.h"
#include "game/level/content_templates.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/level/level_types.h"
#include "support/engine_fixture.h"

namespace leveltest {

class LevelTest : public testsupport::EngineTest {
protected:
    LevelTest() {
        game::level::LevelTypes::RegisterAll();
        app::RegisterLevelTemplates(game::level::ContentTemplates::Current());
    }

    // A level root with a built 64 x 64 grid.
    game::level::LevelBehaviour* MakeLevel(const std::string& name = "Level") {
        auto* go = engine::GameObject::Create(name);
        auto* level = go->AddComponent<game::level::LevelBehaviour>();
        level->CreateGrid();
        return level;
    }
    game::level::CellBehaviour* Cell(game::level::LevelBehaviour& level, int column, int row) {
        return level.Grid()->CellAt({column, row});
    }
    // Adds the factory to the cell and creates its object, as the level build does.
    template <class F>
    std::shared_ptr<F> Put(game::level::LevelBehaviour& level, int column, int row, std::shared_ptr<F> factory) {
        auto* cell = Cell(level, column, row);
        cell->Add(factory);
        factory->Create(level.CurrentSetting(), cell->GetTransform());
        return factory;
    }
};

}  // namespace leveltest
