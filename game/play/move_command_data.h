// One entry of the hero's undo stack.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "game/level/cell_behaviour.h"
#include "game/play/i_command.h"

namespace game::play {

struct MoveCommandData {
    std::shared_ptr<ICommand> Command;
    engine::Ref<level::CellBehaviour> Start;
    engine::Ref<level::CellBehaviour> End;
    float StartRotation = 0;
};

}  // namespace game::play
