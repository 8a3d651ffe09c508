// Who decides what follows a finished level (the game screen, after its win or lose dialog): the next
// level, the same level again or the main menu.
#pragma once

#include "engine/tasks/task.h"
#include "game/level/level_completed_data.h"

namespace game::play {

enum class LevelEndChoice { NextLevel, Restart, MainMenu };

const char* ToString(LevelEndChoice choice);

class ILevelEndHandler {
public:
    virtual ~ILevelEndHandler() = default;
    // Called once per ended level, after the level's result has been recorded and saved. The game
    // controller carries the answer out, unless the level changed meanwhile (the player left through
    // another way).
    virtual engine::tasks::Task<LevelEndChoice> OnLevelEnded(const level::LevelCompletedData& data) = 0;
};

}  // namespace game::play
