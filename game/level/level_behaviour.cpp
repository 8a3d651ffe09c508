// The level build steps that belong to the level world.
#include "game/level/level_behaviour.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/level/grid_behaviour.h"
#include "game/level/portal_content.h"
#include "game/level/portals_registry.h"
#include "game/play/player_behaviour.h"

namespace game::level {

void LevelBehaviour::CreateGrid() {
    GetTransform().SetPosition(engine::Vector3::Zero());
    GetTransform().SetRotation(engine::Quaternion::Identity());
    if (auto* existing = GetGameObject().GetComponentInChildren<GridBehaviour>()) {
        gridBehaviour = existing;
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("Grid", &GetTransform());
    go->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    go->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    GridBehaviour* grid = go->AddComponent<GridBehaviour>();
    gridBehaviour = grid;
    grid->Create(GridBehaviour::SIZE, {1, 1});
    grid->CreateMeshGenerator();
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

void LevelBehaviour::Init(std::optional<data::Setting> setting) {
    currentSetting = std::move(setting);
    InitContent();
}

void LevelBehaviour::InitContent() {
    if (!gridBehaviour) gridBehaviour = engine::FindObjectOfType<GridBehaviour>();
    GridBehaviour* grid = Grid();
    if (!grid) return;
    // The hero of this level's own grid: a previous level's hero may still be waiting for destruction.
    const std::vector<play::PlayerBehaviour*> heroes = grid->GetObjectsOfType<play::PlayerBehaviour>();
    player = heroes.empty() ? nullptr : heroes.front();
    std::exception_ptr failure;
    for (CellBehaviour* cell : *grid) {
        if (!cell) continue;
        try {
            cell->Init(*this, *grid);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    grid->Init();
}

}  // namespace game::level
