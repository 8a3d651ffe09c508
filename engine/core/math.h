// Value types and single-precision helpers shared by the engine and the game.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Small value types and float helpers for positions, grid cells, rotations, rectangles and
// colours. Each type holds only its own numbers, so no order of calls matters; the arithmetic
// operators return new values, and only the compound assignments change their object. Grid cells
// convert to 2D vectors, and 2D vectors to 3D ones, without a cast. The two float vectors compare
// with a tolerance, whereas Vector2Int, Rect and Color compare exactly, and Vector2Int gets a
// matching std::hash at the end.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not a comparison tolerance: 1.0f + Epsilon is still 1.0f.
    static constexpr float Epsilon = 1.401298e-45f;

    // lo is tested first, so with crossed bounds a number below lo gives lo and any other gives
    // hi. NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Unclamped form is LerpUnclamped; Lerp clamps t to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The equality test avoids dividing by zero for an empty range and gives 0. A descending range
    // works too, as both differences change sign: from 10 to 0, v = 2.5 gives -7.5 / -10 = 0.75.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta);
    // Zero counts as positive, so the result is never 0; NaN gives -1.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b);
    // Round half to even in single precision (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float Round(float v);
    // Round half to even, then convert; values outside the int range saturate, NaN gives 0.
    static int RoundToInt(float v);
    static int FloorToInt(float v);
    static int CeilToInt(float v);
    // Saturating float to int conversion (truncation toward zero); NaN gives 0.
    static int ToIntSaturated(float v);
    // Flooring rather than truncating wraps a negative t upward: t = -1, length = 3 gives
    // floor(-0.33) = -1, then -1 + 3 = 2. length must be positive; 0 leads to NaN, which Clamp
    // passes through.
    static float Repeat(float t, float length) {
        // Rounding can push the difference just past either end, and the clamp pulls it back. The
        // result can therefore equal length, as it does for a tiny negative t.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length);
    static float DeltaAngle(float current, float target);
};

struct Vector2Int;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const;
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Approximate equality: squared distance below 9.99999944e-11.
    bool operator==(Vector2 o) const;
    bool operator!=(Vector2 o) const { return !(*this == o); }
    std::string ToString() const;
};
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector2Int {
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }
    // Results must fit in an int, because signed overflow is undefined behaviour; the same goes
    // for - and *.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    // s is an int, so a fractional factor would be cut to a whole number first; convert to Vector2
    // to scale by 0.5.
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2Int&) const = default;
    // Large coordinates lose precision here: a float holds every whole number only up to 16777216,
    // so 16777217 becomes 16777216.
    operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    std::string ToString() const;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Lets a Vector2 stand in for a Vector3. A Vector2Int argument must be turned into a Vector2
    // first, because C++ applies just one user-defined conversion implicitly.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const;
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    Vector2 XY() const { return {x, y}; }
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Approximate equality: squared distance below 9.99999944e-11.
    bool operator==(Vector3 o) const;
    bool operator!=(Vector3 o) const { return !(*this == o); }
    std::string ToString() const;
};
inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Rotation. Euler angles are in degrees, applied Z, then X, then Y.
struct Quaternion {
    // w = 1 makes the default value the identity rotation, and Identity() relies on that by
    // returning {}.
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion Identity() { return {}; }
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // This is the conjugate, which equals the inverse only for a quaternion of length 1. For (0,
    // 0, 0, 2) it returns the same value, and their product has w = 4 instead of 1.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Vector3 EulerAngles() const;
    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    bool operator==(Quaternion o) const;
};

// Axis-aligned rectangle; containment is half-open: [xMin, xMax) x [yMin, yMax).
struct Rect {
    // Stored as the minimum corner plus a size; the maximum edges are computed on each call, so
    // moving x or y moves the whole rectangle.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    // Keeps the size, not the far edge, so XMax() may differ from xmax by a rounding error.
    // Callers must pass the edges in order: xmin = 5, xmax = 2 gives width -3, and Contains is
    // then false for every point.
    static Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    // Leaving out the maximum edges gives a shared border to one rectangle only: with x ranges 0
    // to 2 and 2 to 4, x = 2 belongs to the second. A zero width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
    bool Overlaps(const Rect& o) const;
    bool operator==(const Rect&) const = default;
    std::string ToString() const;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static Color FromRgba32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // One channel as a byte: clamped to 0..1, scaled to 0..255, the nearest whole number; not a number gives
    // 0.
    static uint8_t ChannelToByte(float v);
    // Parses "#RRGGBB" or "#RRGGBBAA"; false on malformed text.
    static bool TryParseHtml(const std::string& text, Color& out);
    static Color Lerp(Color a, Color b, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    size_t operator()(const engine::Vector2Int& v) const noexcept {
        // x fills the upper 32 bits and y the lower 32, so distinct cells give distinct 64-bit
        // keys. The cast to uint32_t stops a negative y from spreading its sign bits over x: (1,
        // -1) becomes 0x1FFFFFFFF.
        return std::hash<int64_t>()((static_cast<int64_t>(v.x) << 32) ^ static_cast<uint32_t>(v.y));
    }
};
