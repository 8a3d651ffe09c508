// A block shuttling along its row or column, pausing at each end and carrying a hero that rests on it.
#pragma once

#include <array>
#include <memory>

#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/task.h"
#include "game/foundation/sound/sound_entry.h"
#include "game/level/base_content_behaviour.h"
#include "game/level/moving_block_data.h"
#include "game/play/i_movement.h"
#include "game/play/i_platform.h"

namespace game::level {

class MovingBlock : public BaseContentBehaviour<MovingBlockData>, public play::IPlatform {
public:
    MovingBlock() = default;
    explicit MovingBlock(std::unique_ptr<play::IMovement> movement) : _movement(std::move(movement)) {}
    ~MovingBlock() override;

    engine::tasks::Task<void> Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) override;
    void OnStandUp(play::PlayerBehaviour& player) override;
    void OnLeaveBack(play::PlayerBehaviour& player) override;
    void OnDisable() override;

    engine::Vector3 Position() const;
    // The cell of the path nearest to the block (the first of equally near ones).
    CellBehaviour* GetCurrentCell() const;
    // The trip's speed: the record's speed, or the path length over the trip time. A trip time of zero
    // or less makes the trip instant instead of dividing by it.
    static float GetSpeed(const MovingBlockData& data, const CellBehaviour& from, const CellBehaviour& to);
    // Up, down, left or right: the first unit axis whose dot product with the direction exceeds 0.7.
    static engine::Vector3 GetOffsetByDirection(engine::Vector3 direction);

    play::IMovement* Movement() const { return _movement.get(); }
    // Played at the start of every trip.
    foundation::SoundEntry* MoveSound() const { return _moveSound.Get(); }
    void SetMoveSound(foundation::SoundEntry* sound) { _moveSound = sound; }
    CellBehaviour* From() const { return _from.Get(); }
    CellBehaviour* To() const { return _to.Get(); }
    int Cycle() const { return _cycle; }
    bool IsBlocked() const { return _isBlocked; }
    // Whether the trip under way has still to pass the point: it lies in the block's lane ahead of the
    // block, up to the trip's end. The path's cells block a slide there, so the hero never steps into the
    // block's way.
    bool WillPass(engine::Vector3 point) const;
    bool IsLoopRunning() const { return _loopRunning; }

private:
    engine::tasks::Task<void> MoveLoop(engine::tasks::CancellationToken token);
    std::array<engine::Ref<CellBehaviour>, 2> GetPath(MovingBlockData::Axis axis) const;
    engine::Vector3 GetMovePoint() const;
    void CheckNeedForBlock(engine::Vector3 playerPosition);
    bool IsAhead(engine::Vector3 point, engine::Vector3 end) const;
    bool IsHeroInTheWay() const;
    void EndLock();

    engine::tasks::CancellationTokenSource _cancellationDisposable;
    std::unique_ptr<play::IMovement> _movement;
    engine::Ref<foundation::SoundEntry> _moveSound;
    engine::Ref<LevelBehaviour> _level;
    engine::Ref<GridBehaviour> _grid;
    engine::Ref<CellBehaviour> _cell;
    engine::Ref<CellBehaviour> _from;
    engine::Ref<CellBehaviour> _to;
    float _speed = 0;
    engine::Vector3 _playerOffset{};
    engine::rx::DisposablePtr _lockCancellation;
    engine::rx::DisposablePtr _registration;
    engine::Vector3 _tripEnd{};
    int _cycle = 0;
    bool _isBlocked = false;
    bool _loopRunning = false;
};

}  // namespace game::level
