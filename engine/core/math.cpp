// Single-precision math helpers and value types.
#include "engine/core/math.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace engine {

namespace {
// Computes the scalar, vector, quaternion, rectangle and color operations from their operands
// alone, with no shared mutable state. Angles enter and leave in degrees and become radians only
// around the trigonometric calls. Equality of vectors and quaternions is a tolerance test, so it
// is not transitive and does not suit exact keys. The integer roundings all end in ToIntSaturated,
// which gives every float a defined result.
constexpr float kSqrEqualityThreshold = 9.99999944e-11f;
}

// Never overshoots: from 9 towards 10 with a step of 3 it returns 10. A negative step moves away
// from the target.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match (limit
    // 0.001). The Epsilon term takes over near zero, where the relative part vanishes.
    return std::fabs(b - a) < std::max(1e-06f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float v) {
    if (!std::isfinite(v)) return v;
    float fl = std::floor(v);
    float diff = v - fl;
    if (diff > 0.5f) return fl + 1.0f;
    // From here only an exact half is left: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    if (diff < 0.5f) return fl;
    // Exactly half way: pick the even neighbour.
    return std::fmod(fl, 2.0f) == 0.0f ? fl : fl + 1.0f;
}

int Mathf::ToIntSaturated(float v) {
    if (std::isnan(v)) return 0;
    // Converting an out-of-range float to int is undefined, so the limits are tested first. As a
    // float this constant rounds up to 2147483648, hence >= rather than >.
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

int Mathf::RoundToInt(float v) {
    return ToIntSaturated(Round(v));
}
int Mathf::FloorToInt(float v) {
    return ToIntSaturated(std::floor(v));
}
int Mathf::CeilToInt(float v) {
    return ToIntSaturated(std::ceil(v));
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of the doubled period back: with length 3, t = 4 gives 3 - |4 - 3| =
    // 2.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round: from 10 to 350 the wrapped difference 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    // Vectors too short to have a reliable direction become zero instead of being divided by a
    // tiny length.
    return m > 1e-05f ? Vector2{x / m, y / m} : Vector2{};
}
float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    Vector2 d = target - current;
    float sq = d.SqrMagnitude();
    // Squaring loses the sign of maxDistance, so it is checked separately; a negative distance
    // moves away from the target. The zero test also prevents a division by zero below.
    if (sq == 0.0f || (maxDistance >= 0.0f && sq <= maxDistance * maxDistance)) return target;
    float m = std::sqrt(sq);
    return current + d / m * maxDistance;
}
bool Vector2::operator==(Vector2 o) const {
    // The threshold is about 1e-5 squared, so vectors closer than roughly 0.00001 count as equal.
    return (*this - o).SqrMagnitude() < kSqrEqualityThreshold;
}
std::string Vector2::ToString() const {
    return fmt::format("({:.2f}, {:.2f})", x, y);
}
std::string Vector2Int::ToString() const {
    return fmt::format("({}, {})", x, y);
}

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    return m > 1e-05f ? Vector3{x / m, y / m, z / m} : Vector3{};
}
Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float sq = d.SqrMagnitude();
    // Same rules as the two-dimensional version: arrive exactly when within reach, retreat on a
    // negative distance.
    if (sq == 0.0f || (maxDistance >= 0.0f && sq <= maxDistance * maxDistance)) return target;
    float m = std::sqrt(sq);
    return current + d / m * maxDistance;
}
bool Vector3::operator==(Vector3 o) const {
    return (*this - o).SqrMagnitude() < kSqrEqualityThreshold;
}
std::string Vector3::ToString() const {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z);
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Z first, then X, then Y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(ex, {1, 0, 0});
    Quaternion qy = AngleAxis(ey, {0, 1, 0});
    Quaternion qz = AngleAxis(ez, {0, 0, 1});
    return qy * qx * qz;
}

// The axis may have any length above the Normalized() cutoff. 90 degrees about Y gives (0, 0.7071,
// 0, 0.7071), as the quaternion stores half the angle.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero, so a linear blend, rescaled to unit
    // length, replaces the division. This branch also keeps a dot product rounded above 1 away
    // from acos.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        float m = std::sqrt(Dot(r, r));
        return {r.x / m, r.y / m, r.z / m, r.w / m};
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * conjugate(q) into two cross products. This holds only for a unit quaternion;
// another length would distort the result.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(Quaternion o) const {
    // The absolute value makes q and -q equal. For unit quaternions the tolerance is a rotation of
    // roughly 0.16 degrees.
    return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the Z-X-Y order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return not-a-number.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.8 degrees of straight up or down, the Y and Z turns share one axis and cannot
    // be told apart. Z is set to 0 and Y takes the whole turn.
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg * -1.0f;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        // Snaps angles a hair below a full turn to 0, so a rounding error such as -0.0001 does not
        // read as 359.9999.
        if (a >= 359.9995f) a = 0.0f;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

bool Rect::Overlaps(const Rect& o) const {
    // The comparisons are strict, so rectangles that merely touch along an edge do not overlap.
    return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
}
std::string Rect::ToString() const {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", x, y, width, height);
}

Color Color::FromRgba32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

uint8_t Color::ChannelToByte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches not-a-number, which no integer conversion may see
    // Adding 0.5 before truncation rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Takes "#" plus six or eight hex digits, with alpha 255 when omitted: "#FF8000" gives 255, 128,
// 0, 255. On failure out is left untouched.
bool Color::TryParseHtml(const std::string& text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    uint8_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            char c = text[j];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            value = value * 16 + d;
        }
        parts[k] = static_cast<uint8_t>(value);
    }
    out = FromRgba32(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

Color Color::Lerp(Color a, Color b, float t) {
    // Clamping holds the result at an end color when t leaves 0..1; alpha blends like the other
    // channels.
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
