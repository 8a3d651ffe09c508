// Shake path: alternating offsets drawn from the shared generator, walked piecewise linearly.
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine::tween::detail {

// Moves a value along a path of offsets that swing around its captured start. Startup draws the
// whole path once, when the delay is over, and Render only interpolates along it, so the random
// generator is not touched again during playback.
ShakeTween::ShakeTween(ShakeChannel channel, ShakeSettings settings)
    : _channel(std::move(channel)), _settings(settings) {
    duration = std::max(0.0f, settings.duration);
    ease = Ease::Linear;
}

bool ShakeTween::Startup() {
    // Returning false makes Begin end the tween silently, so Render can call the channel functions
    // unchecked.
    if (!_channel.capture || !_channel.apply || !_channel.restore) return false;
    _channel.capture();
    int vibrato = std::max(1, _settings.vibrato);
    // A vibrato of 10 over 0.5 seconds gives 5 offsets; even a zero duration gets one.
    int count = std::max(1, Mathf::RoundToInt(static_cast<float>(vibrato) * duration));
    float scatter = Mathf::Clamp(_settings.randomness, 0.0f, 180.0f);
    Vector3 s = _settings.strength;
    _offsets.clear();
    _offsets.reserve(static_cast<size_t>(count));
    // Each offset points roughly opposite the previous one, so the value swings across its start.
    float angle = Random::Range(-scatter, scatter);
    for (int i = 0; i < count; ++i) {
        // With four offsets the factors are 1, 0.75, 0.5 and 0.25; the last segment covers the
        // rest of the way to zero.
        float fade = _settings.fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        float rad = angle * Mathf::Deg2Rad;
        float c = std::cos(rad);
        _offsets.push_back(Vector3{s.x * c, s.y * std::sin(rad), s.z * c} * fade);
        angle += 180.0f + Random::Range(-scatter, scatter);
        angle = std::fmod(angle, 360.0f);
    }
    return true;
}

void ShakeTween::Render(double position, int /*loop*/, bool final) {
    float u = final || duration <= 0 ? 1.0f : static_cast<float>(position / duration);
    float e = EasedProgress(u);
    // Progress at or beyond either end, as an overshooting ease can give, writes the remembered
    // start.
    if (e >= 1.0f || e <= 0.0f) {
        _channel.restore();
        return;
    }
    size_t n = _offsets.size();
    // n offsets make n + 1 segments: with n = 4 and e = 0.5, x is 2.5, halfway between _offsets[1]
    // and _offsets[2].
    float x = e * static_cast<float>(n + 1);
    auto segment = std::min(static_cast<size_t>(x), n);
    float f = x - static_cast<float>(segment);
    Vector3 from = segment == 0 ? Vector3::Zero() : _offsets[segment - 1];
    Vector3 to = segment < n ? _offsets[segment] : Vector3::Zero();
    _channel.apply(Vector3::LerpUnclamped(from, to, f));
}

}  // namespace engine::tween::detail
