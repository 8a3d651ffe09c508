// Builds a live level from an asset: the root, its grid, every cell's content, portal pairs, then Init.
#pragma once

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tasks/task.h"
#include "game/data/setting.h"
#include "game/level/level_behaviour.h"
#include "game/level/level_data_asset.h"

namespace game::level {

class LevelBuild {
public:
    // A new object `name` under parent carrying a LevelBehaviour, built and initialised with setting.
    // The asset must outlive the task. On failure the half-built object is destroyed and the task fails.
    static engine::tasks::Task<engine::Ref<LevelBehaviour>> Build(const LevelDataAsset& asset,
                                                                  std::string name, engine::Transform* parent,
                                                                  std::optional<data::Setting> setting);
    // Adds each record's factories to its cell and starts their creation, all before awaiting any. Records
    // are matched to cells in enumeration order; a record that matches no later cell (out of order, twice,
    // off a corner) ends the matching. Then pairs the portals.
    static engine::tasks::Task<void> CreateContent(LevelBehaviour& level, const LevelDataAsset& asset);
};

}  // namespace game::level
