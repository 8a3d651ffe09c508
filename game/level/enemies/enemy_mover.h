// Moves an enemy's body from one point to another at a speed along an easing curve, on game time; can be
// paused where it is.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace game::level {

class EnemyMover final : public engine::Component {
public:
    void SetBody(engine::physics::Rigidbody& body) { _body = &body; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool Pause() const { return _pause; }
    void SetPause(bool pause) { _pause = pause; }
    bool IsMove() const { return _moving; }
    // From `from` to `to` over distance / speed seconds; a distance below 0.01 does nothing.
    void Move(engine::Vector3 from, engine::Vector3 to);
    void Stop() { _moving = false; }
    void Update() override;

private:
    void Place(engine::Vector3 p);
    bool _moving = false;  // read every frame: first, beside the component's own state
    bool _pause = false;
    float _speed = 5;
    engine::Ref<engine::physics::Rigidbody> _body;
    engine::anim::AnimationCurve _curve = engine::anim::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Vector3 _from{}, _to{};
    double _elapsed = 0, _duration = 0;
};

}  // namespace game::level
