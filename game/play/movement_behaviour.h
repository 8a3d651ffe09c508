// Makes the hero slide: reads a direction each idle frame, finds where the slide ends (through ricochets),
// runs it as an undoable command, probes platforms, warns of deadly enemies ahead and undoes moves.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/task.h"
#include "game/foundation/disposable_behaviour.h"
#include "game/level/cell_behaviour.h"
#include "game/level/grid_behaviour.h"
#include "game/play/i_input.h"
#include "game/play/i_movement.h"
#include "game/play/i_player_animation.h"
#include "game/play/move_command_data.h"

namespace game::play {

class PlayerBehaviour;
class PlayerScores;

class MovementBehaviour final : public foundation::DisposableBehaviour {
public:
    static constexpr int kMaxRicochetCells = 65;  // the start and 64 ricochets

    // What the template sets.
    struct Def {
        engine::Ref<PlayerBehaviour> player;
        engine::Ref<engine::GameObject>
            pivot;  // origin of the platform probe; its local z turn is the hero's
        engine::LayerMask platformsMask;
        // Layers the look-ahead ray sees: the enemies' and every layer that blocks a slide, so an enemy
        // behind a wall is not seen.
        engine::LayerMask enemiesMask;
        float checkEnemyDistance = 5;
    };
    void SetDef(Def def) { _def = std::move(def); }
    const Def& GetDef() const { return _def; }

    void Init(std::shared_ptr<IMovement> movement, std::shared_ptr<IInput> input,
              engine::Ref<IPlayerAnimation> animation, std::shared_ptr<PlayerScores> scores,
              level::GridBehaviour& grid);

    void HandleNextMove();
    // Also how a portal continues a slide.
    void Move(engine::Vector2 dir);
    // A portal places the hero on another cell.
    void SetPosition(level::CellBehaviour& cell);
    // A moving block carries the hero: every frame at transform's position + offset, with the hero's cell
    // following, until the handle goes, a move starts, or the carrier would take the hero into a cell that
    // blocks it (then the hero stays where it is).
    engine::rx::DisposablePtr Lock(engine::Ref<engine::GameObject> carrier, engine::Vector3 offset);
    // Drops the most recent move and reverses the one before it (a lone move is reversed). A ride on a
    // moving block ends first. With restoreScore false only the position goes back (the death undo: the
    // hero stays as dead and as scored as it was until it is revived).
    void UndoMove(bool restoreScore = true);

    bool IsMoving() const;
    engine::Vector3 Position() const;
    engine::Vector3 CurrentMoveDirection() const;
    float Rotation() const;
    level::CellBehaviour* CurrentCell() const { return _currentCell.Get(); }
    const std::vector<MoveCommandData>& MoveCommands() const { return moveCommands; }

    // The cells of a slide from `from` along dir, through any chain of ricochets; [from] when it cannot move.
    std::vector<level::CellBehaviour*> GetTargetCells(level::CellBehaviour& from, engine::Vector2 dir) const;

private:
    void Select(engine::Vector2 dir);
    void StartMove(const std::vector<level::CellBehaviour*>& cells);
    void CheckPlatform(bool isMoving);
    void StartCheckingEnemy(bool isMoving);
    void CheckPowerfullEnemy(engine::Vector2 direction);
    void FirePlayerGonnaDie(engine::Component& enemy, int damage);
    engine::tasks::Task<void> UndoMoveAsync(bool restoreScore);
    level::CellBehaviour* StartCell() const;
    // Whether a carried hero at `at` would lie only in cells that let it in (the carrier's own blocking
    // aside).
    bool CanBeCarriedTo(engine::Vector3 at, const engine::GameObject& carrier) const;

    Def _def;
    std::shared_ptr<IInput> input;
    std::shared_ptr<IMovement> movement;
    std::shared_ptr<PlayerScores> damaging;
    // The score as the path commands save and undo it; a position-only undo holds it still.
    class ScoreState;
    std::shared_ptr<ScoreState> _scoreState;
    engine::Ref<IPlayerAnimation> playerAnimation;
    engine::Ref<level::GridBehaviour> grid;
    std::vector<MoveCommandData> moveCommands;
    engine::rx::DisposablePtr cancellationDisposable;
    engine::rx::DisposablePtr _enemyCheckProcess;
    float _lastScores = 0;
    engine::rx::DisposablePtr _lockPosition;
    engine::rx::DisposablePtr _lockCancelation;
    std::function<level::CellBehaviour*()> _currentCellGettor;
    engine::Ref<level::CellBehaviour> _currentCell;
};

}  // namespace game::play
