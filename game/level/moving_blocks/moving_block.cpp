// The moving block's path, its shuttle loop and the hero riding or holding it.
#include "game/level/moving_blocks/moving_block.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/waits.h"
#include "game/level/cell_behaviour.h"
#include "game/level/grid_behaviour.h"
#include "game/level/level_behaviour.h"
#include "game/level/moving_block_factory.h"
#include "game/play/i_damageable.h"
#include "game/play/movement_behaviour.h"
#include "game/play/player_behaviour.h"

namespace game::level {

// Shuttles a block between the two ends of its path and lets a hero ride it. Init resolves the
// ends and the speed, starts MoveLoop as a background task and, a frame later, registers the block
// with the cells along the path. The loop waits while the hero hinders it, starts the mover, waits
// for arrival and rests; the parity of _cycle picks the end. OnStandUp and OnLeaveBack steer that
// loop through _isBlocked and keep the hero's lock in _lockCancellation. Destruction and OnDisable
// cancel the loop's token and end the lock.
MovingBlock::~MovingBlock() {
    _cancellationDisposable.Cancel();
    EndLock();
}

engine::Vector3 MovingBlock::Position() const {
    return GetTransform().Position();
}

// With _useTime set, centres 6 units apart and a _moveTime of 2 give a speed of 3.
float MovingBlock::GetSpeed(const MovingBlockData& d, const CellBehaviour& from, const CellBehaviour& to) {
    if (!d._useTime) return d._speed;
    const engine::Vector2 a = from.Rect().Center(), b = to.Rect().Center();
    // The negated test also catches NaN. Infinity still passes the positive-speed check in Init,
    // so such a block does start its loop.
    if (!(d._moveTime > 0)) return std::numeric_limits<float>::infinity();
    return engine::Vector2::Distance(a, b) / d._moveTime;
}

engine::Vector3 MovingBlock::GetOffsetByDirection(engine::Vector3 direction) {
    const engine::Vector3 axes[] = {engine::Vector3::Up(), engine::Vector3::Down(), engine::Vector3::Left(),
                                    engine::Vector3::Right()};
    // The direction is not normalised and the axes are tried in order, so (1, 1, 0) matches both
    // Up and Right and yields Up. An offset shorter than 0.7 matches nothing and yields zero.
    for (const engine::Vector3& axis : axes)
        if (engine::Vector3::Dot(axis, direction) > 0.7f) return axis;
    return {};
}

// The order fixes the meaning of the ends: index 0 (offset +1 in y, or -1 in x) becomes _from and
// index 1 becomes _to. Empty refs make Init leave the block at rest.
std::array<engine::Ref<CellBehaviour>, 2> MovingBlock::GetPath(MovingBlockData::Axis axis) const {
    GridBehaviour* grid = _grid.Get();
    CellBehaviour* cell = _cell.Get();
    if (!grid || !cell) return {};
    if (axis == MovingBlockData::Axis::Vertical)
        return {grid->GetTargetCell(*cell, {0, 1}), grid->GetTargetCell(*cell, {0, -1})};
    if (axis == MovingBlockData::Axis::Horizontal)
        return {grid->GetTargetCell(*cell, {-1, 0}), grid->GetTargetCell(*cell, {1, 0})};
    return {};
}

engine::tasks::Task<void> MovingBlock::Init(LevelBehaviour& level, GridBehaviour& grid, CellBehaviour& cell) {
    co_await BaseContentBehaviour<MovingBlockData>::Init(level, grid, cell);
    _level = &level;
    _grid = &grid;
    _cell = &cell;
    auto path = GetPath(data ? data->Direction() : MovingBlockData::Axis::Horizontal);
    _from = path[0];
    _to = path[1];
    // MoveLoop uses the record and the mover without checking them, so this test has to stay ahead
    // of its start.
    if (!data || !_from || !_to || !_movement) co_return;
    _speed = GetSpeed(*data, *_from, *_to);
    if (!(_speed > 0)) {
        // A block that cannot move stands where it was placed and blocks its own cell.
        engine::Debug::LogWarning(GetGameObject().Name() +
                                  ": moving block speed is not positive; it stays still");
        co_return;
    }
    _movement->SetSpeed(_speed);
    MoveLoop(_cancellationDisposable.Token()).Forget();
    engine::Ref<MovingBlock> self(this);
    // Every cell of the path, not only its ends: while the block is on its way, a slide stops before each
    // cell it has still to pass.
    _registration = engine::rx::NextFrame().Subscribe([self](const int64_t&) {
        MovingBlock* block = self.Get();
        GridBehaviour* g = block ? block->_grid.Get() : nullptr;
        if (!g || !block->_from || !block->_to) return;
        const auto from = g->CoordinatesOf(*block->_from), to = g->CoordinatesOf(*block->_to);
        if (!from || !to) return;
        const engine::Vector2Int d{to->x - from->x, to->y - from->y};
        // For ends (1, 4) and (4, 4), d is (3, 0) and steps is 3, giving x = 1, 2, 3, 4. When both
        // ends are the same cell, steps is 0; the loop then runs once and the conditionals below
        // avoid dividing by zero.
        const int steps = std::max(std::abs(d.x), std::abs(d.y));
        for (int i = 0; i <= steps; ++i) {
            const engine::Vector2Int at{from->x + (steps ? d.x * i / steps : 0),
                                        from->y + (steps ? d.y * i / steps : 0)};
            if (CellBehaviour* c = g->CellAt(at)) c->Add(std::make_shared<MovingBlockFactory>(*block, *c));
        }
    });
    engine::rx::AddTo(_registration, *this);
}

engine::Vector3 MovingBlock::GetMovePoint() const {
    // An even _cycle heads for _to, an odd one for _from.
    CellBehaviour* end = (_cycle % 2 == 0) ? _to.Get() : _from.Get();
    return end ? end->Position() : Position();
}

engine::tasks::Task<void> MovingBlock::MoveLoop(engine::tasks::CancellationToken token) {
    engine::Ref<MovingBlock> self(this);
    _loopRunning = true;
    const float pause = data->StayTime();
    // A block already standing at its first target would make a trip of no length, so it starts
    // with the other end: on _to, _cycle goes from 0 to 1 and the target becomes _from.
    if (engine::Vector3::Distance(Position(), GetMovePoint()) < 0.5f) ++_cycle;
    // Callables are built outside the awaited expressions: the compiler destroys temporaries of an
    // awaited full expression twice.
    const std::function<bool()> held = [self] {
        return self && (self->_isBlocked || self->IsHeroInTheWay());
    };
    const std::function<bool()> moving = [self] { return self && self->_movement->IsMove().Value(); };
    try {
        while (!token.IsCancellationRequested()) {
            auto released = engine::tasks::WaitWhile(held, token);
            co_await released;
            if (foundation::SoundEntry* sound = _moveSound.Get()) sound->Play();
            float time = 0;
            // Kept separately because _cycle advances as soon as the trip starts, after which
            // GetMovePoint names the end of the next trip. WillPass needs the end of this one.
            _tripEnd = GetMovePoint();
            _movement->Move(Position(), _tripEnd, time, token);
            ++_cycle;
            auto arrived = engine::tasks::WaitWhile(moving, token);
            co_await arrived;
            // Every round waits at least one frame, so a block with nowhere to go and no pause
            // never spins inside one frame.
            auto rest = pause > 0 ? engine::tasks::Delay(pause, token) : engine::tasks::NextFrame(token);
            co_await rest;
        }
    } catch (const engine::tasks::OperationCanceled&) {
    }
    // The task can outlive the block, so the flag is written only while the block still exists.
    if (self) self->_loopRunning = false;
}

void MovingBlock::OnStandUp(play::PlayerBehaviour& player) {
    play::MovementBehaviour* movement = player.Movement();
    if (!movement) return;
    const engine::Vector3 heroPosition = movement->Position();
    _playerOffset = GetOffsetByDirection(heroPosition - Position());
    // The old lock is released first, so the block holds at most one.
    EndLock();
    _lockCancellation = movement->Lock(engine::Ref<engine::GameObject>(&GetGameObject()), _playerOffset);
    CheckNeedForBlock(heroPosition);
}

void MovingBlock::OnLeaveBack(play::PlayerBehaviour&) {
    EndLock();
    _isBlocked = false;
}

// Projects the hero's offset on the travel axis. For a vertical block at y = 3, a hero at y = 4
// gives a = 1 and holds the block; a hero beside it gives a = 0 and rides along. Without a record
// the axis is horizontal.
void MovingBlock::CheckNeedForBlock(engine::Vector3 playerPosition) {
    const bool vertical = data && data->Direction() == MovingBlockData::Axis::Vertical;
    const engine::Vector3 axis = vertical ? engine::Vector3::Up() : engine::Vector3::Right();
    const float a = engine::Vector3::Dot(playerPosition - Position(), axis);
    _isBlocked = a < -0.5f || a > 0.5f;
}

// From (0, 0) to an end at (4, 0), the point (2, 0.3) has along 2 and across 0.3 and is ahead;
// (4.6, 0) is too far and (2, 0.6) is outside the lane.
bool MovingBlock::IsAhead(engine::Vector3 point, engine::Vector3 end) const {
    const engine::Vector3 from = Position();
    const float length = engine::Vector3::Distance(from, end);
    // With no distance left there is no direction, and the division below would be by almost zero.
    if (length < 1e-5f) return false;
    const engine::Vector3 direction = (end - from) / length;
    const engine::Vector3 d = point - from;
    const float along = engine::Vector3::Dot(d, direction);
    const float across = (d - direction * along).Magnitude();
    // Within the lane's width, past the block's centre, and no further than the end cell.
    return across < 0.5f && along > 0 && along < length + 0.5f;
}

bool MovingBlock::WillPass(engine::Vector3 point) const {
    return _movement && _movement->IsMove().Value() && IsAhead(point, _tripEnd);
}

// A trip does not start into the hero: not where it stands, nor into the cell it is sliding to.
bool MovingBlock::IsHeroInTheWay() const {
    LevelBehaviour* level = _level.Get();
    play::PlayerBehaviour* hero = level ? level->Player() : nullptr;
    if (!hero) return false;
    // Asked before a trip begins, when _cycle still selects the end about to be approached.
    const engine::Vector3 end = GetMovePoint();
    CellBehaviour* heroCell = hero->CurrentCell();
    return IsAhead(hero->GetTransform().Position(), end) || (heroCell && IsAhead(heroCell->Position(), end));
}

// Only the two ends are compared, so a block halfway along a long path still reports an end. The
// result is null when neither end exists.
CellBehaviour* MovingBlock::GetCurrentCell() const {
    CellBehaviour* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : {_from, _to}) {
        CellBehaviour* c = ref.Get();
        if (!c) continue;
        const float d = engine::Vector3::Distance(c->Position(), Position());
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

// Clearing the handle makes repeated calls harmless, which matters because several paths, the
// destructor included, end the lock.
void MovingBlock::EndLock() {
    if (_lockCancellation) _lockCancellation->Dispose();
    _lockCancellation = nullptr;
}

void MovingBlock::OnDisable() {
    _cancellationDisposable.Cancel();
    // The default constructor leaves the mover null.
    if (_movement) _movement->Dispose();
    EndLock();
}

}  // namespace game::level
