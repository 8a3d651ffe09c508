// One undoable step of the hero (a slide).
#pragma once

#include "engine/tasks/cancellation_token.h"

namespace game::play {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(engine::tasks::CancellationToken token) = 0;
    virtual void Undo() = 0;
};

}  // namespace game::play
