// One level of the level map as the map shows it: locked, available or completed, with its stars.
#pragma once

#include "game/data/level_saved_data.h"

namespace game::play {

enum class LevelState { Locked = 0, Available = 1, Completed = 2 };

struct LevelStateData {
    LevelStateData() = default;
    LevelStateData(int index, const data::LevelSavedData& saved, bool available)
        : Index(index),
          Rank(saved.Rank()),
          State(saved.IsCompleted() ? LevelState::Completed
                                    : (available ? LevelState::Available : LevelState::Locked)) {}
    int Index = 0;
    int Rank = 0;
    LevelState State = LevelState::Locked;
};

}  // namespace game::play
