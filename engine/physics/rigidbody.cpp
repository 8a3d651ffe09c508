// Body registration and move-position requests.
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

Rigidbody::~Rigidbody() {
    if (_world && _registered) _world->Unregister(*this);
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}

void Rigidbody::SetPosition(Vector3 position) {
    GetTransform().SetPosition(position);
    _sweepFrom = position;
}

void Rigidbody::MovePosition(Vector3 position) {
    if (!_moved) {
        _sweepFrom = Position();
        _moved = true;
        if (_world && _registered) _world->NoteMoved(*this);
    }
    GetTransform().SetPosition(position);
}

void Rigidbody::OnEnable() {
    _world = &Engine::Current().Service<PhysicsWorld>();
    _world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (_world && _registered) _world->Unregister(*this);
}

}  // namespace engine::physics
