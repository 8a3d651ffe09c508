// Forwards the static physics calls to the current engine's world.
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

// Forwards the static calls to the world of the current engine, looked up anew for each call, so
// the same call reaches another world once the current engine changes. No state is kept here;
// argument checks and the sync of moved colliders happen in the world.
PhysicsWorld& Physics::World() {
    return PhysicsWorld::Of(Engine::Current());
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    // A ray is a cast of radius 0, for which the world walks the grid along the ray instead of
    // searching a rectangle.
    return World().Cast(origin, 0, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    // The hit is dropped, but the closest one is still searched for, so this costs as much as the
    // other form.
    RaycastHit hit;
    return World().Cast(origin, 0, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask layerMask, QueryTriggerInteraction triggers) {
    // A negative or NaN radius returns false and leaves hit as it was.
    return World().Cast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    return World().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::QueriesHitTriggers() {
    return World().QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}
Vector2 Physics::Gravity() {
    return World().Gravity();
}
void Physics::SetGravity(Vector2 gravity) {
    World().SetGravity(gravity);
}
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // False for a layer outside 0 to 31.
    return World().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace engine::physics
