// The checks every shipped level must pass: it loads; one hero and one finish; entries in order on cell
// corners; portal pairs consistent; and the finish reachable by slides from the start.
#pragma once

#include <string>
#include <vector>

#include "game/level/level_data_asset.h"

namespace game::level {

class LevelCheck {
public:
    // Problems found, each a line naming the level; empty when the level is sound.
    static std::vector<std::string> Check(const LevelDataAsset& asset, const std::string& name);
    // Loads the file first; a load error is the one problem reported, and what the read warned of comes
    // first.
    static std::vector<std::string> CheckFile(const std::string& path);
    // Whether a chain of safe slides from the hero's cell passes the finish (see level_check.cpp for what
    // counts as safe).
    static bool FinishReachable(const LevelDataAsset& asset);
};

}  // namespace game::level
