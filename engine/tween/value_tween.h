// Tween of one value read and written through a getter and a setter; internal to the tween module.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/tween_core.h"

namespace engine::tween::detail {

// Blends two values by an eased fraction and drives that blend over time. Overloads pick the blend
// for each type at compile time; ValueTween reads the start value in Startup, which must precede
// Render, and Render then turns position and loop into a fraction, eases it and calls the setter.
inline float Interpolate(float a, float b, float e) {
    return a + (b - a) * e;
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float e) {
    return a + (b - a) * e;
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float e) {
    return a + (b - a) * e;
}
// Nothing is clamped: a channel going from 0.2 to 1 at e = 1.1 gives 1.08.
inline Color Interpolate(Color a, Color b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}
inline Quaternion Interpolate(Quaternion a, Quaternion b, float e) {
    return Quaternion::Slerp(a, b, e);
}
// Text: the new text replaces the old one from the left, character by character.
std::string Interpolate(const std::string& a, const std::string& b, float e);

// Text has + but no -, so it fails this test and the Incremental step in Render is left out for
// it.
template <class T>
concept Additive = requires(T a, T b) {
    { a + b } -> std::convertible_to<T>;
    { a - b } -> std::convertible_to<T>;
    { a * 1.0f } -> std::convertible_to<T>;
};

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T endValue)
        : _get(std::move(get)), _set(std::move(set)), _end(std::move(endValue)) {}

protected:
    bool Startup() override {
        // Calling an empty std::function would throw, so the tween refuses to start instead.
        if (!_get || !_set) return false;
        _start = _get();
        return true;
    }

    void Render(double position, int loop, bool final) override {
        T from = _start;
        T to = _end;
        if constexpr (Additive<T>) {
            if (loopType == LoopType::Incremental && loop > 0) {
                // Always measured from the first start: going 2 to 5, loop 2 shifts by 6 and runs
                // 8 to 11.
                T change = (_end - _start) * static_cast<float>(loop);
                from = _start + change;
                to = _end + change;
            }
        }
        // Testing for zero duration here also avoids dividing by it.
        float u = final || duration <= 0 ? 1.0f : static_cast<float>(position / duration);
        // Odd loops run backwards, so a final render on one gives 0 and writes the start value.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) u = 1.0f - u;
        float e = EasedProgress(u);
        // The ends are written exactly, not through the interpolation arithmetic.
        if (e == 1.0f)
            _set(to);
        else if (e == 0.0f)
            _set(from);
        else
            _set(Interpolate(from, to, e));
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _start{};
    T _end;
};

}  // namespace engine::tween::detail
