// Moves a transform and its kinematic body along points, each segment timed by distance and speed and shaped
// by an easing curve.
#pragma once

#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/rx/disposable.h"
#include "game/play/i_movement.h"

namespace game::play {

class CurveMovement final : public IMovement {
public:
    // What the template sets: the moved object (its transform and body), world units per second, and the
    // curve from normalised segment time to normalised distance.
    struct Def {
        engine::Ref<engine::physics::Rigidbody> rigidbody;
        float speed = 10;
        engine::anim::AnimationCurve animationCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    };

    explicit CurveMovement(Def def);
    ~CurveMovement() override;

    const engine::rx::IReadOnlyReactiveProperty<bool>& IsMove() const override { return isMove; }
    engine::Vector3 MoveDirection() const override { return _moveDirection; }
    engine::Vector3 LastMoveDirection() const override { return _lastMoveDirection; }
    float Speed() const override { return _def.speed; }
    void SetSpeed(float speed) override { _def.speed = speed; }
    bool Pause() const override { return _pause; }
    void SetPause(bool pause) override { _pause = pause; }
    void MoveImmediate(engine::Vector3 position) override;
    void Move(engine::Vector3 from, engine::Vector3 to, float& movementTime,
              engine::tasks::CancellationToken token) override;
    void Move(const std::vector<engine::Vector3>& path, std::vector<float>& movementTime,
              engine::tasks::CancellationToken token) override;
    // A stopped move is abandoned: Resume does not continue it.
    void Stop() override;
    void Resume() override { isStopped = false; }
    void Dispose() override;
    bool IsDisposed() const override { return _isDisposed; }

    const engine::anim::AnimationCurve& Curve() const { return _def.animationCurve; }
    // The current segment's elapsed time (seconds of the curve's own clock).
    float CurrentMoveTime() const { return currentMoveTime; }

private:
    void Start(std::vector<engine::Vector3> points, engine::tasks::CancellationToken token);
    void Step();
    void StopStepping();

    Def _def;
    engine::rx::ReactiveProperty<bool> isMove{false};
    engine::Vector3 _moveDirection;
    engine::Vector3 _lastMoveDirection{0, -1, 0};
    std::vector<engine::Vector3> path;
    std::vector<float> moveTimes;
    size_t currentPathIndex = 0;
    float currentMoveTime = 0;
    engine::tasks::CancellationToken token;
    engine::rx::DisposablePtr moveDisposable;
    bool isStopped = false;
    int _steppedFrame = -1;  // the frame of the last step
    bool _pause = false;
    bool _isDisposed = false;
};

}  // namespace game::play
