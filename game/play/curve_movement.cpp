// The curve-driven mover.
#include "game/play/curve_movement.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"

namespace game::play {

namespace {
engine::Vector3 Unit(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : engine::Vector3{};
}
}  // namespace

CurveMovement::CurveMovement(Def def) : _def(std::move(def)) {}

CurveMovement::~CurveMovement() {
    StopStepping();
}

void CurveMovement::StopStepping() {
    if (moveDisposable) moveDisposable->Dispose();
    moveDisposable.reset();
}

void CurveMovement::MoveImmediate(engine::Vector3 position) {
    isMove.SetValue(false);
    StopStepping();
    if (engine::physics::Rigidbody* body = _def.rigidbody.Get()) {
        body->GetTransform().SetPosition(position);
        body->SetPosition(position);
    }
}

void CurveMovement::Move(engine::Vector3 from, engine::Vector3 to, float& movementTime,
                         engine::tasks::CancellationToken cancel) {
    movementTime = 0;
    if (_isDisposed || (to - from).Magnitude() < 0.01f) return;
    Start({from, to}, std::move(cancel));
    movementTime = moveTimes[0];
}

void CurveMovement::Move(const std::vector<engine::Vector3>& points, std::vector<float>& movementTime,
                         engine::tasks::CancellationToken cancel) {
    movementTime.clear();
    if (_isDisposed || points.size() < 2) return;
    Start(points, std::move(cancel));
    movementTime = moveTimes;
}

void CurveMovement::Start(std::vector<engine::Vector3> points, engine::tasks::CancellationToken cancel) {
    path = std::move(points);
    token = std::move(cancel);
    moveTimes.clear();
    for (size_t i = 0; i + 1 < path.size(); ++i)
        moveTimes.push_back((path[i + 1] - path[i]).Magnitude() / _def.speed);
    currentPathIndex = 0;
    currentMoveTime = 0;
    _moveDirection = Unit(path[1] - path[0]);
    isMove.SetValue(true);
    StopStepping();
    engine::physics::Rigidbody* body = _def.rigidbody.Get();
    if (!body) return;
    moveDisposable = engine::rx::EveryUpdate()
                         .Where([this](const int64_t&) { return !isStopped; })
                         .Subscribe([this](const int64_t&) { Step(); });
    engine::rx::AddTo(moveDisposable, body->GetGameObject());
    // A move started in a frame's update moves in that frame: the slide shows on the frame that saw its
    // direction. Started elsewhere (a physics message, between frames) it moves from the next update.
    _steppedFrame = -1;
    if (!isStopped && engine::Engine::Current().CurrentPhase() == engine::Phase::Update) Step();
}

void CurveMovement::Step() {
    if (_pause || token.IsCancellationRequested() || !isMove.Value() || _isDisposed) return;
    engine::physics::Rigidbody* body = _def.rigidbody.Get();
    if (!body || currentPathIndex + 1 >= path.size()) return;
    // Once a frame, whether the first step came from Start or from the stream.
    if (_steppedFrame == engine::Time::FrameCount()) return;
    _steppedFrame = engine::Time::FrameCount();
    // Scaled delta times the scale once more: slow motion slows the hero with its square.
    currentMoveTime += engine::Time::DeltaTime() * engine::Time::TimeScale();
    const size_t i = currentPathIndex;
    const float t = currentMoveTime / moveTimes[i];
    const float e = std::clamp(_def.animationCurve.Evaluate(t), 0.0f, 1.0f);
    _moveDirection = Unit(path[i + 1] - path[i]);
    const engine::Vector3 point = path[i] + (path[i + 1] - path[i]) * e;
    // Shown at once; the physics sweeps the path at its next step.
    body->MovePosition(point);
    // The segment ends when its time is up, or when the curve already stands at its end (a curve flat at
    // the end reaches 1 in float a frame early; the next frame would not move).
    if ((t >= 1 || e >= 1) && (body->Position() - point).SqrMagnitude() < 1e-10f) {
        _lastMoveDirection = _moveDirection;
        ++currentPathIndex;
        currentMoveTime = 0;
        if (currentPathIndex + 1 >= path.size()) {
            _moveDirection = {};
            isMove.SetValue(false);
        }
    }
}

void CurveMovement::Stop() {
    isMove.SetValue(false);
    isStopped = true;
}

void CurveMovement::Dispose() {
    _isDisposed = true;
    StopStepping();
}

}  // namespace game::play
