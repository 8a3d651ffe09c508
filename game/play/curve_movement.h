// Moves an object and its body along points, each segment timed by distance and speed and shaped by a curve.
#pragma once

#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/play/i_movement.h"

namespace game::play {

class CurveMovement final : public IMovement {
public:
    CurveMovement() = default;
    CurveMovement(engine::GameObject& moved, engine::physics::Rigidbody* body, float speed,
                  engine::anim::AnimationCurve curve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1));
    CurveMovement(const CurveMovement&) = delete;
    CurveMovement& operator=(const CurveMovement&) = delete;
    ~CurveMovement() override;

    const engine::rx::IReadOnlyReactiveProperty<bool>& IsMove() const override { return isMove; }
    engine::Vector3 MoveDirection() const override { return _moveDirection; }
    engine::Vector3 LastMoveDirection() const override { return _lastMoveDirection; }
    float Speed() const override { return speed; }
    void SetSpeed(float s) override { speed = s; }
    bool Pause() const override { return _pause; }
    void SetPause(bool pause) override { _pause = pause; }
    void MoveImmediate(engine::Vector3 position) override;
    void Move(engine::Vector3 from, engine::Vector3 to, float& movementTime, engine::tasks::CancellationToken token) override;
    void Move(const std::vector<engine::Vector3>& path, std::vector<float>& movementTime,
              engine::tasks::CancellationToken token) override;
    void Stop() override;
    void Resume() override { isStopped = false; }
    void Dispose() override;
    bool IsDisposed() const override { return _isDisposed; }

private:
    void Start(std::vector<engine::Vector3> points, engine::tasks::CancellationToken token);
    void Step();
    engine::Vector3 BodyPosition() const;
    void Place(engine::Vector3 position);

    engine::Ref<engine::GameObject> _moved;
    engine::Ref<engine::physics::Rigidbody> rigidbody;
    float speed = 1;
    engine::anim::AnimationCurve animationCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);

    engine::rx::ReactiveProperty<bool> isMove{false};
    engine::Vector3 _moveDirection{};
    engine::Vector3 _lastMoveDirection{0, -1, 0};
    std::vector<engine::Vector3> path;
    std::vector<float> moveTimes;
    size_t currentPathIndex = 0;
    float currentMoveTime = 0;
    engine::tasks::CancellationToken token;
    engine::rx::DisposablePtr moveDisposable;
    bool isStopped = false;
    bool _pause = false;
    bool _isDisposed = false;
};

}  // namespace game::play
