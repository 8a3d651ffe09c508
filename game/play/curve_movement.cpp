// The per-frame curve step and the segment bookkeeping of CurveMovement.
#include "game/play/curve_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/rx/add_to.h"
#include "engine/rx/frame_streams.h"

namespace game::play {

namespace {
engine::Vector3 Unit(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : engine::Vector3{};
}
}  // namespace

CurveMovement::CurveMovement(engine::GameObject& moved, engine::physics::Rigidbody* body, float s,
                             engine::anim::AnimationCurve curve)
    : _moved(&moved), rigidbody(body), speed(s), animationCurve(std::move(curve)) {}

CurveMovement::~CurveMovement() {
    if (moveDisposable) moveDisposable->Dispose();
}

void CurveMovement::MoveImmediate(engine::Vector3 position) {
    isMove.SetValue(false);
    if (moveDisposable) moveDisposable->Dispose();
    if (engine::GameObject* go = _moved.Get()) go->GetTransform().SetPosition(position);
    if (engine::physics::Rigidbody* body = rigidbody.Get()) body->SetPosition(position);
}

void CurveMovement::Move(engine::Vector3 from, engine::Vector3 to, float& movementTime, engine::tasks::CancellationToken t) {
    movementTime = 0;
    if (_isDisposed) return;
    if (engine::Vector3::Distance(from, to) < 0.01f) return;
    Start({from, to}, std::move(t));
    movementTime = moveTimes[0];
}

void CurveMovement::Move(const std::vector<engine::Vector3>& points, std::vector<float>& movementTime,
                         engine::tasks::CancellationToken t) {
    movementTime.clear();
    if (_isDisposed || points.size() < 2) return;
    Start(points, std::move(t));
    movementTime = moveTimes;
}

void CurveMovement::Start(std::vector<engine::Vector3> points, engine::tasks::CancellationToken t) {
    path = std::move(points);
    token = std::move(t);
    moveTimes.clear();
    for (size_t i = 0; i + 1 < path.size(); ++i) moveTimes.push_back(engine::Vector3::Distance(path[i], path[i + 1]) / speed);
    currentPathIndex = 0;
    currentMoveTime = 0;
    _moveDirection = Unit(path[1] - path[0]);
    isMove.SetValue(true);
    if (moveDisposable) moveDisposable->Dispose();
    engine::GameObject* go = _moved.Get();
    if (!go) return;
    moveDisposable = engine::rx::EveryUpdate().Subscribe([this](const int64_t&) {
        if (!isStopped) Step();
    });
    // The step reads this mover, so it ends with the moved object and with the mover itself.
    engine::rx::AddTo(moveDisposable, *go);
}

void CurveMovement::Step() {
    if (_pause || token.IsCancellationRequested() || !isMove.Value() || _isDisposed) return;
    if (currentPathIndex + 1 >= path.size()) return;
    const float scale = engine::Time::TimeScale();
    currentMoveTime += engine::Time::DeltaTime() * scale;
    const float segment = moveTimes[currentPathIndex];
    // A segment of no duration (an endless speed) is over at once; t is never 0/0.
    const float t = segment > 0 && std::isfinite(segment) ? currentMoveTime / segment : (segment > 0 ? 0.0f : 1.0f);
    const float e = std::clamp(animationCurve.Evaluate(std::clamp(t, 0.0f, 1.0f)), 0.0f, 1.0f);
    const engine::Vector3 a = path[currentPathIndex], b = path[currentPathIndex + 1];
    _moveDirection = Unit(b - a);
    const engine::Vector3 point = a + (b - a) * e;
    if (engine::physics::Rigidbody* body = rigidbody.Get())
        body->MovePosition(point);
    else if (engine::GameObject* go = _moved.Get())
        go->GetTransform().SetPosition(point);
    if (t >= 1 && (BodyPosition() - point).SqrMagnitude() < 1e-10f) {
        _lastMoveDirection = _moveDirection;
        ++currentPathIndex;
        currentMoveTime = 0;
        if (currentPathIndex + 1 >= path.size()) {
            _moveDirection = {};
            isMove.SetValue(false);
        }
    }
}

engine::Vector3 CurveMovement::BodyPosition() const {
    if (engine::physics::Rigidbody* body = rigidbody.Get()) return body->Position();
    if (engine::GameObject* go = _moved.Get()) return go->GetTransform().Position();
    return {};
}

void CurveMovement::Stop() {
    isMove.SetValue(false);
    isStopped = true;
}

void CurveMovement::Dispose() {
    _isDisposed = true;
    if (moveDisposable) moveDisposable->Dispose();
}

}  // namespace game::play
