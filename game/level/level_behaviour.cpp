// The level build steps that belong to the level world.
#include "game/level/level_behaviour.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tasks/when_all.h"
#include "game/level/collectables/resting_attractors.h"
#include "game/level/grid_behaviour.h"
#include "game/level/portals/portal_content.h"
#include "game/level/portals/portals_registry.h"
#include "game/play/player_behaviour.h"

namespace game::level {

engine::tasks::Task<void> LevelBehaviour::CreateGrid() {
    GetTransform().SetPosition(engine::Vector3::Zero());
    GetTransform().SetRotation(engine::Quaternion::Identity());
    if (auto* existing = GetGameObject().GetComponentInChildren<GridBehaviour>()) {
        gridBehaviour = existing;
        co_return;
    }
    engine::GameObject* go = engine::GameObject::Create("Grid", &GetTransform());
    go->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    go->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    GridBehaviour* grid = go->AddComponent<GridBehaviour>();
    gridBehaviour = grid;
    grid->Create(GridBehaviour::SIZE, {1, 1});
    co_await grid->CreateMeshGenerator();
}

void LevelBehaviour::SetupPortals() {
    GridBehaviour* grid = Grid();
    if (!grid) return;
    // Portals of a level built earlier (perhaps this very level, restarted) must not answer for this one.
    PortalsRegistry::Clear();
    const std::vector<PortalContent*> portals = grid->GetObjectsOfType<PortalContent>();
    for (PortalContent* p : portals) PortalsRegistry::Add(*p);
    for (PortalContent* p : portals) p->Setup();
}

RestingAttractors& LevelBehaviour::Attractors() {
    if (RestingAttractors* existing = attractors.Get()) return *existing;
    RestingAttractors* made = GetGameObject().AddComponent<RestingAttractors>();
    attractors = made;
    return *made;
}

engine::tasks::Task<void> LevelBehaviour::Init(std::optional<data::Setting> setting) {
    currentSetting = std::move(setting);
    return InitContent();
}

engine::tasks::Task<void> LevelBehaviour::InitContent() {
    if (!gridBehaviour) gridBehaviour = engine::FindObjectOfType<GridBehaviour>();
    engine::Ref<GridBehaviour> grid(Grid());
    if (!grid) co_return;
    // The hero of this level's own grid: a previous level's hero may still be waiting for destruction.
    const std::vector<play::PlayerBehaviour*> heroes = grid->GetObjectsOfType<play::PlayerBehaviour>();
    player = heroes.empty() ? nullptr : heroes.front();
    Attractors().SetPlayer(player ? &player->GetTransform() : nullptr);
    std::vector<engine::tasks::Task<void>> inits;
    // An empty cell has nothing to initialise: it needs no task of its own.
    for (CellBehaviour* cell : *grid)
        if (cell && !cell->Content().empty()) inits.push_back(cell->Init(*this, *grid));
    co_await engine::tasks::WhenAll(std::move(inits));
    // The level may have gone while its content initialised.
    if (GridBehaviour* g = grid.Get()) g->Init();
}

}  // namespace game::level
