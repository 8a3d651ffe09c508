// World placement of a circle collider.
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine::physics {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    WorldShape s;
    s.kind = ShapeKind::Circle;
    s.center = CenterInWorld(t, Center());
    // The absolute values keep the radius from going negative under mirrored scales: a radius of
    // 0.5 with scale (-2, 1) gives 0.5 * 2 = 1. The z scale plays no part.
    s.radius = std::fabs(_radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

}  // namespace engine::physics
