// World placement of a box collider.
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine::physics {

namespace {
// Quarter-turn rotations leave float noise like 4e-8 in the axes; snap it so extents swap exactly.
float Snap(float v) {
    float a = std::fabs(v);
    if (a < 1e-5f) return 0;
    if (std::fabs(a - 1) < 1e-5f) return 1;
    return a;
}
}  // namespace

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    float hx = std::fabs(_size.x * scale.x) * 0.5f, hy = std::fabs(_size.y * scale.y) * 0.5f;
    Quaternion q = t.Rotation();
    Vector3 ax = q * Vector3::Right(), ay = q * Vector3::Up();
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = CenterInWorld(t, Center());
    s.halfExtents = {Snap(ax.x) * hx + Snap(ay.x) * hy, Snap(ax.y) * hx + Snap(ay.y) * hy};
    return s;
}

}  // namespace engine::physics
