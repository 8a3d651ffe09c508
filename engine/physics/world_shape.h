// World-space collider shapes on the z = 0 plane (axis-aligned boxes and circles) and the exact tests between
// them.
#pragma once

#include "engine/core/math.h"

namespace engine::physics {

enum class ShapeKind { Box, Circle };

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vector2 center;
    Vector2 halfExtents;  // boxes
    float radius = 0;     // circles

    Vector2 Min() const;
    Vector2 Max() const;
    // Half of the smallest width, the distance a move may go before it could skip past the shape.
    float MinHalfWidth() const;
    WorldShape Translated(Vector2 d) const;
};

// Touching shapes do not overlap.
bool Overlaps(const WorldShape& a, const WorldShape& b);
// A point on both shapes' overlap (cheap, not the deepest point).
Vector2 ContactPoint(const WorldShape& a, const WorldShape& b);

struct CastResult {
    float distance = 0;
    Vector2 point;   // on the target's surface
    Vector2 normal;  // the target's surface normal at the point
};

// Moves a circle of `radius` (0: a ray) from origin along the unit direction for at most maxDistance.
// A cast that starts overlapping the target (inside it, for a ray) does not report it.
bool Cast(const WorldShape& target, Vector2 origin, Vector2 direction, float radius, float maxDistance,
          CastResult& out);

// Whether `a`, moved by d from where it stands, touches `b` anywhere on the way (start and end included).
bool SweepOverlaps(const WorldShape& a, Vector2 d, const WorldShape& b);

}  // namespace engine::physics
