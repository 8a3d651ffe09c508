// Static entry points of the physics world of the current engine: casts, overlaps and settings.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine::physics {

class Collider;
class PhysicsWorld;

enum class QueryTriggerInteraction {
    UseGlobal,  // follow Physics::QueriesHitTriggers()
    Ignore,
    Collide,
};

// All queries work in the z = 0 plane (z of positions and directions is ignored) on the current transforms,
// and skip disabled colliders and colliders of inactive objects. A cast that starts inside (or, for a sphere
// cast, overlapping) a collider does not report that collider.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (2).
    static constexpr LayerMask DefaultRaycastLayers{~(1u << 2)};
    static constexpr LayerMask AllLayers{0xFFFFFFFFu};

    // Closest hit along the ray; false when nothing is hit. A zero direction hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Closest hit of a circle of `radius` moved along the direction.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider overlapping the shape (touching is not overlapping), in collider creation order. The
    // orientation turns the box; quarter turns swap its extents.
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::Identity(),
        LayerMask layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, LayerMask layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether queries with UseGlobal see trigger colliders; true by default.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // The acceleration of dynamic bodies in the plane; (0, -9.81) until set.
    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);
    // Colliders on layers a and b then neither touch nor trigger each other (queries are unaffected).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static PhysicsWorld& World();
};

}  // namespace engine::physics
