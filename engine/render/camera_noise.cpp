// Gradient noise for camera shake.
#include "engine/render/camera_noise.h"

#include <cmath>

namespace engine::render {

namespace {
// Turns a whole-number position and a seed into a repeatable slope, then blends the ramps of two
// neighbouring positions into smooth noise. Offset samples that noise once per axis at the same
// scaled time, giving each axis its own seed so that they do not move in step. Nothing is stored
// between calls, so equal inputs give equal shakes.
uint32_t Hash(int64_t i, uint32_t seed) {
    uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
                 (static_cast<uint64_t>(seed) * 0xBF58476D1CE4E5B9ull);
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    return static_cast<uint32_t>(h);
}
float Gradient(int64_t i, uint32_t seed) {
    // The low 16 bits are stretched over -1..1: 0 gives -1 and 65535 gives 1.
    return static_cast<float>(Hash(i, seed) & 0xFFFF) / 32767.5f - 1.0f;
}
}  // namespace

float CameraNoise::Noise1(double x, uint32_t seed) {
    double fl = std::floor(x);
    auto i = static_cast<int64_t>(fl);
    auto f = static_cast<float>(x - fl);
    float a = Gradient(i, seed) * f, b = Gradient(i + 1, seed) * (f - 1);
    float fade = f * f * f * (f * (f * 6 - 15) + 10);
    // Two gradient ramps meet at most 0.5 apart; doubling brings the range to -1..1.
    return Mathf::Clamp((a + (b - a) * fade) * 2, -1.0f, 1.0f);
}

Vector3 CameraNoise::Offset(double time) const {
    if (_amplitudeGain == 0) return {};
    double x = time * static_cast<double>(_frequency * _frequencyGain);
    return {Noise1(x, _seeds[0]) * _amplitude.x * _amplitudeGain,
            Noise1(x, _seeds[1]) * _amplitude.y * _amplitudeGain,
            Noise1(x, _seeds[2]) * _amplitude.z * _amplitudeGain};
}

}  // namespace engine::render
