// One straight slide as an undoable command.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/play/i_command.h"
#include "game/play/i_movement.h"
#include "game/play/i_player_animation.h"

namespace game::play {

// Holds both ends of a straight slide with the mover and animation that play it, so that Undo can
// run the same slide from the end back to the start. The ends are fixed at construction, which
// lets the command wait on an undo stack.
class MoveCommand final : public ICommand {
public:
    MoveCommand(std::shared_ptr<IMovement> movement, engine::Ref<IPlayerAnimation> playerAnimation,
                engine::Vector3 from, engine::Vector3 to)
        : movement(std::move(movement)), playerAnimation(std::move(playerAnimation)), from(from), to(to) {}
    void Execute(engine::tasks::CancellationToken token) override;
    void Undo() override;
    engine::Vector3 From() const { return from; }
    engine::Vector3 To() const { return to; }

private:
    std::shared_ptr<IMovement> movement;
    // May be empty by the time the command runs, so it is checked before use.
    engine::Ref<IPlayerAnimation> playerAnimation;
    engine::Vector3 from;
    engine::Vector3 to;
};

}  // namespace game::play
