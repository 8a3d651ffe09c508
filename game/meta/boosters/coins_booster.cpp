// The coins booster.
#include "game/meta/boosters/coins_booster.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/level/coins_factory.h"
#include "game/level/collectables/level_collectable_object.h"
#include "game/level/green_sphere_factory.h"
#include "game/level/grid_behaviour.h"
#include "game/meta/collectable_resource_data.h"
#include "game/play/levels_loader.h"

namespace game::meta {

namespace {

// Creates and initialises the coin in its cell, as the level build does.
engine::tasks::Task<void> SpawnCoin(std::shared_ptr<level::CoinsFactory> factory,
                                    engine::Ref<level::LevelBehaviour> level,
                                    engine::Ref<level::CellBehaviour> cell,
                                    std::shared_ptr<data::Level> levelData) {
    // The setting is a pointer into the level data. The shared pointer held by this coroutine
    // keeps it valid while the creation is awaited.
    const data::Setting* setting = levelData ? &levelData->Setting() : nullptr;
    engine::tasks::Task<void> create = factory->Create(setting, cell->GetTransform());
    co_await create;
    // The level or the cell may be gone by the time the object is created, so both are tested
    // again before they are dereferenced.
    if (!level || !cell || !level->Grid()) co_return;
    engine::tasks::Task<void> init = factory->InitObject(*level, *level->Grid(), *cell);
    co_await init;
}

}  // namespace

CoinsBooster::CoinsBooster(std::shared_ptr<ResourcesConfig> resourcesConfig)
    : Booster(BoosterID::Coins), _resourcesConfig(std::move(resourcesConfig)) {
    // Tests the member, since the parameter has already been moved from and is empty by now.
    if (!_resourcesConfig) throw std::invalid_argument("CoinsBooster needs the resources configuration");
}

void CoinsBooster::CheckAvailability() {
    // Emptied before the lock test, so a locked booster remembers no cells and CanBeUsed answers
    // false as well.
    _cellsWithSphere.clear();
    if (_isLocked.Value()) {
        _isAvailable.SetValue(false);
        return;
    }
    if (level::GridBehaviour* grid = CurrentGrid())
        for (level::CellBehaviour* cell : grid->GetCellsByContentType<level::GreenSphereFactory>())
            _cellsWithSphere.emplace_back(cell);
    // Has to come after the list is filled, because CanBeUsed looks only at the remembered cells.
    _isAvailable.SetValue(CanBeUsed());
}

// Filters the cells remembered by the last CheckAvailability against their state at the moment of
// the call. Spheres in cells that were not remembered then are not found. The result holds raw
// pointers, so it is meant for use at once and not for keeping.
std::vector<level::CellBehaviour*> CoinsBooster::Convertible() const {
    std::vector<level::CellBehaviour*> cells;
    for (const auto& ref : _cellsWithSphere) {
        level::CellBehaviour* cell = ref.Get();
        if (!cell) continue;
        auto sphere = cell->Get<level::GreenSphereFactory>();
        // A picked-up sphere stays as it is; a cell that holds a coin already would refuse a second one.
        if (!sphere || (sphere->Item() && sphere->Item()->IsCollected())) continue;
        if (cell->Contains<level::CoinsFactory>()) continue;
        cells.push_back(cell);
    }
    return cells;
}

bool CoinsBooster::CanBeUsed() const {
    return !Convertible().empty();
}

engine::tasks::Task<void> CoinsBooster::Use() {
    _isActive.SetValue(true);
    _isAvailable.SetValue(false);
    level::LevelBehaviour* level = play::LevelsLoader::CurrentController();
    int count = 0;
    float value = 0;
    // Convertible returns a list of its own, so removing and adding content below does not disturb
    // the loop.
    for (level::CellBehaviour* cell : Convertible()) {
        auto sphere = cell->Get<level::GreenSphereFactory>();
        // Read before the sphere is removed from the cell. A sphere without a record still counts
        // but adds no value: records of 5 and 5 plus one sphere without a record give count 3 and
        // value 10.
        if (auto record = sphere->TypedData()) value += static_cast<float>(record->Value());
        cell->Remove<level::GreenSphereFactory>();
        auto coin = std::make_shared<level::CoinsFactory>(
            std::make_shared<CollectableResourceData>(ResourcePack(_resourcesConfig->GetCoinsResource(), 1)));
        // The cell holds the coin's factory from here on, before the coin object exists, so
        // Convertible already skips this cell.
        cell->Add(coin);
        ++count;
        // Not awaited: each coin finishes on its own, which is why SpawnCoin takes references it
        // can test and shared pointers it keeps alive.
        SpawnCoin(coin, level, cell, play::LevelsLoader::CurrentLevel()).Forget();
    }
    // Cleared before the event, so listeners find the booster idle. A use that converted nothing
    // raises no event.
    _isActive.SetValue(false);
    if (count > 0) SpheresConverted.Invoke(count, value);
    co_return;
}

}  // namespace game::meta
