// Body registration, move-position requests and the integration of dynamic bodies.
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while still registered, so the world's raw pointers to it don't
    // outlive it.
    if (_world && _registered) _world->Unregister(*this);
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetPosition(Vector3 position) {
    GetTransform().SetPosition(position);
    // A sweep already pending now starts here; `_moved` keeps its value.
    _sweepFrom = position;
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only the first move since the last step records the start, read before the transform
    // changes: moves from 0 to 1, then to 3, are swept from 0 to 3.
    if (!_moved) {
        _sweepFrom = Position();
        _moved = true;
        if (_world && _registered) _world->NoteMoved(*this);
    }
    GetTransform().SetPosition(position);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    if (_world && _registered) _world->NoteBodyKind(*this);
}

void Rigidbody::SetMass(float mass) {
    // Mass is a divisor in AddForce and Integrate; NaN fails this test too.
    if (mass > 0) _mass = mass;
}

void Rigidbody::SetInertia(float inertia) {
    if (inertia > 0) _inertia = inertia;
}

void Rigidbody::AddForce(Vector2 force, ForceMode2D mode) {
    if (_isKinematic) return;
    if (mode == ForceMode2D::Impulse)
        _velocity += force / _mass;
    else
        _force += force;
}

void Rigidbody::AddTorque(float torque, ForceMode2D mode) {
    if (_isKinematic) return;
    if (mode == ForceMode2D::Impulse)
        _angularVelocity += torque / _inertia * Mathf::Rad2Deg;
    else
        _torque += torque;
}

void Rigidbody::Integrate(float dt, Vector2 gravity) {
    const Vector2 a = gravity * _gravityScale + _force / _mass;
    const float alpha = _torque / _inertia * Mathf::Rad2Deg;
    _force = {};
    _torque = 0;
    // Uses the velocity from before the step, so this must precede its update: from rest with a =
    // -10 and dt = 0.1, the move is -0.05 and the velocity becomes -1.
    const Vector2 move = _velocity * dt + a * (0.5f * dt * dt);
    const float turn = _angularVelocity * dt + 0.5f * alpha * dt * dt;
    _velocity += a * dt;
    _angularVelocity += alpha * dt;
    // Going through MovePosition keeps the start of a move already pending.
    if (move.x != 0 || move.y != 0) MovePosition(Position() + Vector3{move.x, move.y, 0});
    if (turn != 0) {
        Transform& t = GetTransform();
        // Written straight to the transform, so a turn alone leaves no pending move.
        t.SetRotation(Quaternion::AngleAxis(turn, Vector3::Forward()) * t.Rotation());
    }
}

void Rigidbody::OnEnable() {
    _world = &Engine::Current().Service<PhysicsWorld>();
    _world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (_world && _registered) _world->Unregister(*this);
}

}  // namespace engine::physics
