// Smooth pseudo-random shake of a virtual camera; AmplitudeGain scales it (0 is still).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::render {

class CameraNoise : public Component {
public:
    float AmplitudeGain() const { return _amplitudeGain; }
    void SetAmplitudeGain(float g) { _amplitudeGain = g; }
    float FrequencyGain() const { return _frequencyGain; }
    void SetFrequencyGain(float g) { _frequencyGain = g; }
    // Largest offset per axis, in world units, at a gain of 1.
    Vector3 Amplitude() const { return _amplitude; }
    void SetAmplitude(Vector3 a) { _amplitude = a; }
    // Wobbles per second at a frequency gain of 1.
    float Frequency() const { return _frequency; }
    void SetFrequency(float hz) { _frequency = hz; }

    // Camera-space offset at a time: gradient noise per axis, each in -1..1 times the amplitude and gain.
    Vector3 Offset(double time) const;

    // Gradient noise of one variable: 0 at whole numbers, smooth, within -1..1; 0 for x beyond 2^52 or not a
    // number.
    static float Noise1(double x, uint32_t seed);

private:
    float _amplitudeGain = 0;
    float _frequencyGain = 1;
    Vector3 _amplitude{0.1f, 0.1f, 0};
    float _frequency = 8;
    // Fixed, so a shake never draws from the game's random generator and replays exactly.
    uint32_t _seeds[3] = {0x51u, 0x2A7u, 0x3F1u};
};

}  // namespace engine::render
