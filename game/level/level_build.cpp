// The level build in the order the level root needs.
#include "game/level/level_build.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/tasks/when_all.h"
#include "game/level/grid_behaviour.h"

namespace game::level {

// Builds a level under a new object: grid first, then content, then initialisation, as each step
// works on what the one before made. Build waits for each step and destroys the object if one
// throws; CreateContent matches asset records to cells and starts their factories. The asset is
// held by reference across the waits, so the caller has to keep it alive until the task ends.
engine::tasks::Task<engine::Ref<LevelBehaviour>> LevelBuild::Build(const LevelDataAsset& asset,
                                                                   std::string name,
                                                                   engine::Transform* parent,
                                                                   std::optional<data::Setting> setting) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
    engine::Ref<LevelBehaviour> level(go->AddComponent<LevelBehaviour>());
    std::exception_ptr failure;
    try {
        co_await level->CreateGrid();
        // The level can be destroyed during a wait, so the Ref is tested before each further step;
        // the returned Ref may then be empty.
        if (level) co_await CreateContent(*level, asset);
        if (level) co_await level->Init(std::move(setting));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (level) engine::Object::Destroy(&level->GetGameObject());
        std::rethrow_exception(failure);
    }
    co_return level;
}

engine::tasks::Task<void> LevelBuild::CreateContent(LevelBehaviour& level, const LevelDataAsset& asset) {
    engine::Ref<LevelBehaviour> self(&level);
    GridBehaviour* grid = level.Grid();
    if (!grid) co_return;
    const auto& records = asset.Data();
    std::vector<engine::tasks::Task<void>> creations;
    creations.reserve(2000);
    size_t next = 0;
    for (auto cell = grid->begin(); next < records.size() && cell != grid->end(); ++cell) {
        CellBehaviour* c = *cell;
        // Both sides are walked once, so records must be in grid order: one whose position matches
        // no cell ahead holds back all after it.
        if (!c || !(c->Rect().Min() == records[next].Position())) continue;
        for (const auto& factory : records[next].Content()) {
            if (!factory) continue;
            const size_t before = c->Content().size();
            c->Add(factory);
            // A refused second factory of one kind would leave an object no cell answers for.
            if (c->Content().size() == before) continue;
            creations.push_back(factory->Create(level.CurrentSetting(), c->GetTransform()));
        }
        ++next;
    }
    // Portals are collected from the created objects, so the creations have to end first.
    co_await engine::tasks::WhenAll(std::move(creations));
    if (self) self->SetupPortals();
}

}  // namespace game::level
