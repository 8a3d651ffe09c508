// A mover of a transform and its body along points (the hero, moving blocks, patrolling enemies).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/cancellation_token.h"
#include "game/play/i_stopable.h"

namespace game::play {

class IMovement : public engine::rx::IDisposable, public IStopable {
public:
    virtual const engine::rx::IReadOnlyReactiveProperty<bool>& IsMove() const = 0;
    virtual engine::Vector3 MoveDirection() const = 0;
    virtual engine::Vector3 LastMoveDirection() const = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual bool Pause() const = 0;
    virtual void SetPause(bool pause) = 0;
    virtual void MoveImmediate(engine::Vector3 position) = 0;
    // movementTime: the seconds the move takes (0 when nothing moves).
    virtual void Move(engine::Vector3 from, engine::Vector3 to, float& movementTime, engine::tasks::CancellationToken token) = 0;
    virtual void Move(const std::vector<engine::Vector3>& path, std::vector<float>& movementTime,
                      engine::tasks::CancellationToken token) = 0;
};

}  // namespace game::play
