// Overlap, cast and sweep tests between boxes and circles.
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

Vector2 ClampToBox(Vector2 p, Vector2 mn, Vector2 mx) {
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y)};
}

// Ray against a closed box from outside (or from its surface heading in). Entry distance and face normal.
// Strict: grazing an edge or a corner is no hit (sweeps, where touching is no overlap).
bool RayBox(Vector2 o, Vector2 d, Vector2 mn, Vector2 mx, float maxDistance, float& t, Vector2& normal,
            bool strict) {
    float tmin = 0, tmax = maxDistance;
    Vector2 n{};
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y}, mns[2] = {mn.x, mn.y}, mxs[2] = {mx.x, mx.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so no division is made; it can
        // hit only if the origin already lies between them. Strict mode also rejects an origin
        // exactly on a face.
        if (std::fabs(ds[axis]) < 1e-12f) {
            if (strict ? (os[axis] <= mns[axis] || os[axis] >= mxs[axis])
                       : (os[axis] < mns[axis] || os[axis] > mxs[axis]))
                return false;
            continue;
        }
        float inv = 1.0f / ds[axis];
        float t1 = (mns[axis] - os[axis]) * inv, t2 = (mxs[axis] - os[axis]) * inv;
        float sign = ds[axis] > 0 ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        // The box is entered at the latest of the per-axis entries, and the axis that sets it
        // supplies the normal. From (-3, 0) along (1, 0) to a box spanning -1 to 1, x gives t1 = 2
        // and t2 = 4, so the hit is at 2 with normal (-1, 0).
        if (t1 > tmin) {
            tmin = t1;
            n = axis == 0 ? Vector2{sign, 0} : Vector2{0, sign};
        }
        tmax = std::min(tmax, t2);
        // Equal entry and exit mean that the ray meets the box in a single point, such as a
        // corner, which strict mode does not count.
        if (tmin > tmax || (strict && tmin == tmax)) return false;
    }
    // Starting on the surface counts only when the ray goes through the inside.
    if (tmin <= 0 && !(tmax > 0)) return false;
    // No axis was entered after distance 0, so the start is already at the box; the normal then
    // opposes the larger component of the direction.
    if (n.x == 0 && n.y == 0)
        n = std::fabs(d.x) >= std::fabs(d.y) ? Vector2{-Mathf::Sign(d.x), 0} : Vector2{0, -Mathf::Sign(d.y)};
    t = tmin;
    normal = n;
    return true;
}

// Ray against a circle from outside; entry distance.
bool RayCircle(Vector2 o, Vector2 d, Vector2 c, float r, float maxDistance, float& t, bool strict) {
    Vector2 m = o - c;
    float b = Vector2::Dot(m, d);
    float cc = m.SqrMagnitude() - r * r;
    // The origin is outside and moving away from the centre, so both roots would lie behind it.
    if (cc > 0 && b > 0) return false;
    // With d of unit length the quadratic's leading factor is 1 and the roots are -b ± sqrt(disc).
    // From (-3, 0) along (1, 0) to a unit circle at the origin, b = -3, cc = 8 and disc = 1, so
    // the entry is at 3 - 1 = 2.
    float disc = b * b - cc;
    if (disc < 0 || (strict && disc <= 0)) return false;
    float hit = std::max(0.0f, -b - std::sqrt(disc));
    if (hit > maxDistance) return false;
    t = hit;
    return true;
}

// Lengths up to 1e-6 give the fallback, which avoids dividing by zero and taking a direction from
// rounding noise.
Vector2 UnitOr(Vector2 v, Vector2 fallback) {
    float len = v.Magnitude();
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

Vector2 WorldShape::Min() const {
    return kind == ShapeKind::Box ? center - halfExtents : center - Vector2{radius, radius};
}
Vector2 WorldShape::Max() const {
    return kind == ShapeKind::Box ? center + halfExtents : center + Vector2{radius, radius};
}
float WorldShape::MinHalfWidth() const {
    return kind == ShapeKind::Box ? std::min(halfExtents.x, halfExtents.y) : radius;
}
WorldShape WorldShape::Translated(Vector2 d) const {
    WorldShape s = *this;
    s.center += d;
    return s;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box)
        return std::fabs(a.center.x - b.center.x) < a.halfExtents.x + b.halfExtents.x &&
               std::fabs(a.center.y - b.center.y) < a.halfExtents.y + b.halfExtents.y;
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() < r * r;
    }
    const WorldShape& box = a.kind == ShapeKind::Box ? a : b;
    const WorldShape& circle = a.kind == ShapeKind::Box ? b : a;
    // The box point nearest the circle's centre decides the test. A centre inside the box clamps
    // to itself, giving distance 0, which overlaps for any nonzero radius.
    Vector2 closest = ClampToBox(circle.center, box.Min(), box.Max());
    return (circle.center - closest).SqrMagnitude() < circle.radius * circle.radius;
}

Vector2 ContactPoint(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) {
        // The corners of the rectangle shared by both boxes; its midpoint is returned. If the
        // boxes are apart, the midpoint falls in the gap between them.
        Vector2 mn{std::max(a.Min().x, b.Min().x), std::max(a.Min().y, b.Min().y)};
        Vector2 mx{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
        return (mn + mx) * 0.5f;
    }
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) {
        float sum = a.radius + b.radius;
        // Divides the line between the centres in proportion to the radii: radii 1 and 3 give f =
        // 0.25, a quarter of the way from a. Two zero radii use the middle instead of dividing by
        // zero.
        float f = sum > 0 ? a.radius / sum : 0.5f;
        return a.center + (b.center - a.center) * f;
    }
    const WorldShape& box = a.kind == ShapeKind::Box ? a : b;
    const WorldShape& circle = a.kind == ShapeKind::Box ? b : a;
    return ClampToBox(circle.center, box.Min(), box.Max());
}

namespace {
bool CastImpl(const WorldShape& target, Vector2 origin, Vector2 direction, float radius, float maxDistance,
              CastResult& out, bool strict) {
    if (radius < 0) radius = 0;
    // The negated test turns away a NaN distance as well as a negative one.
    if (!(maxDistance >= 0)) return false;
    if (target.kind == ShapeKind::Circle) {
        // Moving a circle against a circle is the same as moving its centre against one with the
        // summed radius.
        float r = target.radius + radius;
        if ((origin - target.center).SqrMagnitude() < r * r) return false;
        float t;
        if (!RayCircle(origin, direction, target.center, r, maxDistance, t, strict)) return false;
        Vector2 at = origin + direction * t;
        out.distance = t;
        out.normal = UnitOr(at - target.center, -direction);
        // Uses the target's own radius, not the sum, so the point lies on the target while `at` is
        // the centre of the moving circle.
        out.point = target.center + out.normal * target.radius;
        return true;
    }
    Vector2 mn = target.Min(), mx = target.Max();
    if (radius == 0) {
        // Only a start strictly inside is turned away here; one on the surface goes on to RayBox,
        // which checks whether the ray heads in.
        if (origin.x > mn.x && origin.x < mx.x && origin.y > mn.y && origin.y < mx.y) return false;
        float t;
        Vector2 n;
        if (!RayBox(origin, direction, mn, mx, maxDistance, t, n, strict)) return false;
        out.distance = t;
        out.point = origin + direction * t;
        out.normal = n;
        return true;
    }
    Vector2 closest = ClampToBox(origin, mn, mx);
    if ((origin - closest).SqrMagnitude() < radius * radius) return false;
    // The box grown by the radius with rounded corners: two slabs and four corner circles.
    float best = kInf;
    Vector2 bestNormal{};
    float t;
    Vector2 n;
    // This slab covers the left and right sides and the next one the top and bottom; the corner
    // circles fill in the rest. The smallest entry distance among the six is where the centre
    // first enters the rounded box.
    if (RayBox(origin, direction, mn - Vector2{radius, 0}, mx + Vector2{radius, 0}, maxDistance, t, n,
               strict) &&
        t < best) {
        best = t;
        bestNormal = n;
    }
    if (RayBox(origin, direction, mn - Vector2{0, radius}, mx + Vector2{0, radius}, maxDistance, t, n,
               strict) &&
        t < best) {
        best = t;
        bestNormal = n;
    }
    const Vector2 corners[4] = {{mn.x, mn.y}, {mx.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}};
    for (Vector2 c : corners)
        if (RayCircle(origin, direction, c, radius, maxDistance, t, strict) && t < best) {
            best = t;
            bestNormal = UnitOr(origin + direction * t - c, -direction);
        }
    if (best == kInf) return false;
    Vector2 at = origin + direction * best;
    out.distance = best;
    out.point = ClampToBox(at, mn, mx);
    // Points from the nearest box point to the circle's centre, so it turns gradually around a
    // corner. The stored normal serves only when the two points nearly coincide.
    out.normal = UnitOr(at - out.point, bestNormal);
    return true;
}
}  // namespace

bool Cast(const WorldShape& target, Vector2 origin, Vector2 direction, float radius, float maxDistance,
          CastResult& out) {
    return CastImpl(target, origin, direction, radius, maxDistance, out, false);
}

bool SweepOverlaps(const WorldShape& a, Vector2 d, const WorldShape& b) {
    if (Overlaps(a, b) || Overlaps(a.Translated(d), b)) return true;
    float len = d.Magnitude();
    // Such a short move is settled by the start and end tests above, and dividing by its length
    // would give no reliable direction.
    if (len <= 1e-6f) return false;
    Vector2 dir = d / len;
    CastResult r;
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) {
        WorldShape grown = b;
        // Growing b by a's half extents lets a shrink to its centre: half widths 0.5 and 1 make a
        // ray test against 1.5.
        grown.halfExtents = b.halfExtents + a.halfExtents;
        // A hit exactly at the end of the move is only touching, hence the strict comparison with
        // len.
        return CastImpl(grown, a.center, dir, 0, len, r, true) && r.distance < len;
    }
    if (a.kind == ShapeKind::Circle)
        return CastImpl(b, a.center, dir, a.radius, len, r, true) && r.distance < len;
    // A box moving past a circle: the circle moves the other way past the box.
    return CastImpl(a, b.center, -dir, b.radius, len, r, true) && r.distance < len;
}

}  // namespace engine::physics
