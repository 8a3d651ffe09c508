// Collider registration with the world and the attached-body lookup.
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {

// Ties a collider to the physics world through its slot number: enabling registers it, disabling
// unregisters it, and a changed shape marks the slot dirty. OnDestroy delivers exits still queued
// for it, and the destructor unregisters a collider that is still known.
Collider::~Collider() {
    if (_world) _world->Unregister(*this, PhysicsWorld::Departure::Freed);
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

int Collider::Layer() const {
    return GetGameObject().Layer();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (_world && _proxy >= 0) return _world->BodyOf(*this);
    return FindAttachedRigidbody();
}

Rigidbody* Collider::FindAttachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent. Disabled
    // bodies are passed over and the walk goes on upward.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (auto& c : t->GetGameObject().Components())
            if (Rigidbody* body = Rigidbody::Of(*c); body && body->IsActiveAndEnabled()) return body;
    return nullptr;
}

Vector2 Collider::CenterInWorld(const Transform& t, Vector3 center) {
    if (center.x == 0 && center.y == 0 && center.z == 0) return t.Position().XY();
    return t.TransformPoint(center).XY();
}

void Collider::OnEnable() {
    _world = &Engine::Current().Service<PhysicsWorld>();
    _world->Register(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Unregister(*this, PhysicsWorld::Departure::Disabled);
}

void Collider::OnDestroy() {
    if (_world) _world->DeliverExitsOf(*this);
}

void Collider::ShapeChanged() {
    // Without a slot there is nothing to mark: registration reads the shape afresh.
    if (_world && _proxy >= 0) _world->MarkDirty(*this);
}

}  // namespace engine::physics
