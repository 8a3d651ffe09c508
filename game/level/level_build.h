// Builds a live level from an asset: the root, its grid, every cell's content, portal pairs, then Init.
#pragma once

#include <optional>
#include <string>

#include "engine/core/transform.h"
#include "game/data/setting.h"
#include "game/level/level_data_asset.h"
#include "game/level/level_behaviour.h"

namespace game::level {

class LevelBuild {
public:
    // A new object `name` under parent carrying a LevelBehaviour, fully built and initialised with setting.
    // Errors (missing template, failing content) are thrown; the half-built object is destroyed.
    static LevelBehaviour* Build(const LevelDataAsset& asset, const std::string& name, engine::Transform* parent,
                                 std::optional<data::Setting> setting);
    // Adds each record's factories to its cell and creates them. Records are matched to cells in
    // enumeration order; a record that matches no remaining cell (out of order, twice, off a corner)
    // ends the matching.
    static void CreateContent(LevelBehaviour& level, const LevelDataAsset& asset);
};

}  // namespace game::level
