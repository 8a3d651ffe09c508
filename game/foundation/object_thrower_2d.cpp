// The thrower's angle, launch velocity, force and arc.
#include "game/foundation/object_thrower_2d.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace game::foundation {

using engine::Mathf;
using engine::Vector2;

// Launches a body at a target point, either by setting a computed velocity or by adding a force.
// Both ways start at the body's position and end at TargetPosition; GetAngle picks the angle and
// Launch turns it into a direction, unless UseDirectionOnly sends the force straight.
// GetTrajectory samples the arc of the same velocity without moving anything. Gravity is read once
// here, so the velocity and trajectory methods need Awake to have run and do not follow later
// gravity changes.
void ObjectThrower2D::Awake() {
    g = std::fabs(engine::physics::Physics::Gravity().y);
}

void ObjectThrower2D::SetTarget(engine::Transform* target) {
    if (!target) throw std::invalid_argument("try to set NULL");
    if (target == _target.Get()) return;
    _target = engine::Ref<engine::Transform>(target->GetGameObject().LifeHandle(), target);
    // Once the target is gone, TargetPosition falls back to this stored point, not to where the
    // target last stood.
    _targetPosition = target->Position().XY();
}

Vector2 ObjectThrower2D::TargetPosition() const {
    if (engine::Transform* t = _target.Get()) return t->Position().XY();
    return _targetPosition;
}

void ObjectThrower2D::SetTargetPosition(Vector2 position) {
    // The target's z becomes 0, whatever depth it had.
    if (engine::Transform* t = _target.Get()) t->SetPosition({position.x, position.y, 0});
    _targetPosition = position;
}

engine::physics::Rigidbody& ObjectThrower2D::Item() const {
    engine::physics::Rigidbody* body = _itemToThrow.Get();
    if (!body) throw std::invalid_argument("Item is NULL!");
    return *body;
}

void ObjectThrower2D::Throw(engine::physics::Rigidbody* body) {
    if (!body) throw std::invalid_argument("Item is NULL!");
    _itemToThrow = body;
    Throw();
}

void ObjectThrower2D::Throw() {
    if (_def.useForce)
        Throw(_def.force);
    else
        ThrowBallistic();
}

void ObjectThrower2D::Throw(float force) {
    engine::physics::Rigidbody& body = Item();
    body.AddForce(CalculateForceVector(force, body.Position().XY(), TargetPosition()));
    body.AddTorque(_def.torqueforce.Randomize());
}

void ObjectThrower2D::ThrowBallistic() {
    engine::physics::Rigidbody& body = Item();
    // Replaces the body's velocity, so earlier motion does not bend the arc; the force throw adds
    // to it instead.
    body.SetVelocity(GetVelocity(body.Position().XY(), TargetPosition()));
    body.AddTorque(_def.torqueforce.Randomize());
}

float ObjectThrower2D::GetAngle(Vector2 direction) const {
    if (!_def.autoAngle) return _def.angle;
    const float side = direction.x >= 0 ? 1.0f : -1.0f;
    const float length = direction.Magnitude();
    float a = 0;
    // Measures from the horizontal on the throw's own side, giving 0 to 90, and the sign of y is
    // applied next: (-3, -3) gives 45, then -45. A near-zero direction keeps 0 and avoids the
    // division; the clamp keeps rounding from pushing acos out of its domain.
    if (length >= 1e-15f)
        a = std::acos(Mathf::Clamp(direction.x * side / length, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    if (direction.y < 0) a = -a;
    a += _def.angleCurveY.Evaluate(direction.y);
    // With maxMagnitude 3, an |x| of 3 gives 0.5 and anything from 6 up gives 1.
    const float shareX =
        _def.maxMagnitude == 0 ? 0.0f : Mathf::Clamp01(std::fabs(direction.x) / (2 * _def.maxMagnitude));
    return a + _def.angleCurveX.Evaluate(shareX);
}

Vector2 ObjectThrower2D::Launch(float side, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {side * std::cos(r), std::sin(r)};
}

Vector2 ObjectThrower2D::CalculateForceVector(float force, Vector2 start, Vector2 end) const {
    const Vector2 d = end - start;
    if (UseDirectionOnly) return d.Magnitude() <= 1e-5f ? Vector2{} : d.Normalized() * force;
    return Launch(d.x >= 0 ? 1.0f : -1.0f, GetAngle(d)) * force;
}

Vector2 ObjectThrower2D::GetVelocity(Vector2 start, Vector2 end, float& angle) const {
    const Vector2 d = end - start;
    angle = GetAngle(d);
    const float theta = angle * Mathf::Deg2Rad;
    // The arc's horizontal reach is the horizontal distance (not the straight one), so it ends on the
    // target whatever the height difference.
    const float reach = std::fabs(d.x);
    const float c = std::cos(theta);
    // This is y = x·tan(θ) - g·x² / (2·v²·cos²(θ)) solved for v. For d = (4, 0), 45 degrees and g
    // = 10 it is sqrt(|160 / -4|), about 6.32. The divisor is negative when the end lies below the
    // launch line, hence the fabs.
    const float speed =
        std::sqrt(std::fabs(reach * reach * g / (2 * c * c * (d.y - reach * std::tan(theta)))));
    // Also catches the NaN from 0 / 0 when start and end coincide at angle 0.
    if (!std::isfinite(speed)) return {};
    Vector2 velocity = Launch(d.x >= 0 ? 1.0f : -1.0f, angle) * speed;
    // Clamping keeps the direction but lowers the speed, so the arc no longer passes through the
    // end.
    if (_def.clampMagnitude && velocity.Magnitude() > _def.maxMagnitude)
        velocity = velocity.Normalized() * _def.maxMagnitude;
    return velocity;
}

Vector2 ObjectThrower2D::GetVelocity(Vector2 start, Vector2 end) const {
    float angle = 0;
    return GetVelocity(start, end, angle);
}

Vector2 ObjectThrower2D::GetVelocity() const {
    return GetVelocity(Item().Position().XY(), TargetPosition());
}

void ObjectThrower2D::GetTrajectory(Vector2 start, Vector2 end, std::span<Vector2> result) const {
    if (result.empty()) return;
    const Vector2 v = GetVelocity(start, end);
    const size_t n = result.size();
    for (size_t i = 0; i < n; ++i) {
        // Handling the first point here also keeps a one-element span from dividing by n - 1 = 0.
        if (i == 0 || v.x == 0) {
            result[i] = start;
            continue;
        }
        // Going from x = 0 to 4 at v.x = 2 takes 2 s, so five points lie 0.5 s apart.
        const float t = (end.x - start.x) / v.x * static_cast<float>(i) / static_cast<float>(n - 1);
        result[i] = start + Vector2{v.x * t, v.y * t - g * t * t / 2};
    }
}

// Uses the definition's force even when useForce is off, and leaves out the random torque.
Vector2 ObjectThrower2D::GetThrowForce() const {
    return CalculateForceVector(_def.force, Item().Position().XY(), TargetPosition());
}

}  // namespace game::foundation
