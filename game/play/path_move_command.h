// A slide of several segments (turned by ricochets) as an undoable command that also saves the score.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/play/i_command.h"
#include "game/play/i_movement.h"
#include "game/play/i_player_animation.h"
#include "game/play/i_state.h"

namespace game::play {

// Bundles the points of one slide with the state, movement and animation it works on, all handed
// over at construction. Run takes its points as a parameter, so it is not tied to the stored list.
class PathMoveCommand final : public ICommand {
public:
    // Parameters share the members' names, so code in a constructor body would see the moved-from
    // parameters instead of the members.
    PathMoveCommand(std::shared_ptr<IState> state, std::shared_ptr<IMovement> movement,
                    engine::Ref<IPlayerAnimation> playerAnimation, std::vector<engine::Vector3> paths)
        : state(std::move(state)),
          movement(std::move(movement)),
          playerAnimation(std::move(playerAnimation)),
          paths(std::move(paths)) {}
    void Execute(engine::tasks::CancellationToken token) override;
    void Undo() override;
    const std::vector<engine::Vector3>& Paths() const { return paths; }

private:
    void Run(const std::vector<engine::Vector3>& points, engine::tasks::CancellationToken token);

    std::shared_ptr<IState> state;
    std::shared_ptr<IMovement> movement;
    engine::Ref<IPlayerAnimation> playerAnimation;
    // Filled by the constructor; Paths returns a const reference that must not outlive the
    // command.
    std::vector<engine::Vector3> paths;
};

}  // namespace game::play
