// The level build in the order the level root needs.
#include "game/level/level_build.h"

#include "engine/core/game_object.h"
#include "game/level/grid_behaviour.h"

namespace game::level {

LevelBehaviour* LevelBuild::Build(const LevelDataAsset& asset, const std::string& name, engine::Transform* parent,
                                  std::optional<data::Setting> setting) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    LevelBehaviour* level = go->AddComponent<LevelBehaviour>();
    try {
        level->CreateGrid();
        CreateContent(*level, asset);
        level->Init(std::move(setting));
    } catch (...) {
        engine::Object::Destroy(go);
        throw;
    }
    return level;
}

void LevelBuild::CreateContent(LevelBehaviour& level, const LevelDataAsset& asset) {
    GridBehaviour* grid = level.Grid();
    if (!grid) return;
    const auto& records = asset.Data();
    size_t next = 0;
    auto cell = grid->begin();
    for (; next < records.size() && cell != grid->end(); ++cell) {
        CellBehaviour* c = *cell;
        if (!c || !(c->Rect().Min() == records[next].Position())) continue;
        for (const auto& factory : records[next].Content()) {
            if (!factory) continue;
            const size_t before = c->Content().size();
            c->Add(factory);
            // A refused second factory of one kind would leave an object no cell answers for.
            if (c->Content().size() == before) continue;
            factory->Create(level.CurrentSetting(), c->GetTransform());
        }
        ++next;
    }
    level.SetupPortals();
}

}  // namespace game::level
