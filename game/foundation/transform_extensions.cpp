// Walks and axis queries over transforms.
#include "game/foundation/transform_extensions.h"

#include <cmath>

namespace game::foundation {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// Lists child transforms and their positions, finds the axis of a transform nearest to a
// direction, and builds look rotations. GetMiddleRelativeRotation ties most of this together:
// GetAxisWithMinAngle compares the results of GetDirections by Angle, and the axis it picks helps
// to form the up vector for LookRotation. No state is kept between calls.
std::vector<engine::Transform*> TransformExtensions::Children(const engine::Transform& transform) {
    return transform.Children();
}

std::vector<Vector3> TransformExtensions::ChildrenAsPoints(const engine::Transform& transform) {
    std::vector<Vector3> points;
    points.reserve(transform.Children().size());
    for (const engine::Transform* child : transform.Children()) points.push_back(child->Position());
    return points;
}

std::array<Vector3, 6> TransformExtensions::GetDirections(const engine::Transform& tr) {
    const Vector3 f = tr.Forward(), u = tr.Up(), r = tr.Right();
    return {f, -f, u, -u, r, -r};
}

float TransformExtensions::Angle(Vector3 from, Vector3 to) {
    const float root = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (root < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1 for parallel vectors, and acos would then return
    // not-a-number.
    return std::acos(Mathf::Clamp(Vector3::Dot(from, to) / root, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 TransformExtensions::GetAxisWithMinAngle(const engine::Transform& tr, Vector3 refDirection) {
    const auto directions = GetDirections(tr);
    Vector3 best = directions[0];
    float bestAngle = Angle(best, refDirection);
    for (size_t i = 1; i < directions.size(); ++i) {
        const float a = Angle(directions[i], refDirection);
        // For a zero refDirection each angle is 0, so the strict comparison leaves forward as the
        // answer.
        if (a < bestAngle) {
            bestAngle = a;
            best = directions[i];
        }
    }
    return best;
}

Quaternion TransformExtensions::GetMiddleRelativeRotation(const engine::Transform& transform,
                                                          const engine::Transform& other) {
    const Vector3 d = transform.Position() - other.Position();
    const Vector3 a = GetAxisWithMinAngle(transform, Vector3::Up());
    // When d is parallel to the axis the cross product is zero, and LookRotation chooses an up
    // vector itself.
    return LookRotation(d, Vector3::Cross(d, a));
}

Quaternion TransformExtensions::LookRotation(Vector3 forward, Vector3 up) {
    if (forward.SqrMagnitude() < 1e-12f) return Quaternion::Identity();
    const Vector3 f = forward.Normalized();
    // The operand order fixes the handedness: up (0, 1, 0) and forward (0, 0, 1) give right (1, 0,
    // 0).
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Up along forward: any right angle to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f);
    }
    r = r.Normalized();
    // Needs no normalising, as f and r are perpendicular unit vectors.
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by; s is 4w.
    // The identity has trace 3, s = 4 and w = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // From here on the largest diagonal entry selects the largest of x, y and z, which keeps
        // the divisor s away from zero.
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // A half turn about y has the diagonal -1, 1, -1, so s is 4 and y is 1.
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

}  // namespace game::foundation
