// A fresh engine with the game installed, and helpers to build grids and assets in tests.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tasks/task.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "tests/game/support/game_fixture.h"

namespace leveltest {

class LevelTest : public testsupport::GameTest {
protected:
    // Runs frames until the task ends (templates arrive in the frame after they are asked for), then gives
    // its result or throws its error.
    template <class T>
    T Await(engine::tasks::Task<T> task, int maxFrames = 20) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }
    // A stand-in at an address (in place of the game's template there) that builds an object with the
    // components T... (none: an empty object).
    template <class... T>
    void Template(const std::string& address) {
        Catalogue().ReplaceTemplate(address, [](engine::Transform* parent) {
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
