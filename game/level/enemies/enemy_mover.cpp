// Enemy movement.
#include "game/level/enemies/enemy_mover.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game::level {

// Carries a body between two points over time: Move fixes duration and end points, Update advances
// on later frames, and a speed of 0 or less leaves things as they were.
void EnemyMover::Move(engine::Vector3 from, engine::Vector3 to) {
    const float distance = engine::Vector3::Distance(from, to);
    if (distance < 0.01f || _speed <= 0) return;
    _from = from;
    _to = to;
    _elapsed = 0;
    _duration = distance / _speed;
    _moving = true;
}

void EnemyMover::Place(engine::Vector3 p) {
    // Through the body, so the path is swept for contacts.
    if (engine::physics::Rigidbody* b = _body.Get())
        b->MovePosition(p);
    else
        GetTransform().SetPosition(p);
}

void EnemyMover::Update() {
    if (!_moving || _pause) return;
    _elapsed += engine::Time::DeltaTime();
    if (_elapsed + 1e-6 >= _duration) {
        Place(_to);
        _moving = false;
        return;
    }
    // Going 10 units at speed 5 takes 2 s, so after 1 s the curve is read at 0.5.
    Place(engine::Vector3::LerpUnclamped(_from, _to,
                                         _curve.Evaluate(static_cast<float>(_elapsed / _duration))));
}

}  // namespace game::level
