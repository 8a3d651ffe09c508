// The engine's haptics service: presets and vibration patterns behind a global switch, sent to a backend.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/haptics_backend.h"

namespace engine::platform {

// Every request that passes is logged as one "[HAPTICS]: " line. Requests the device could not take
// (negative durations, a repeat index outside the pattern, amplitudes not matching the timings) are
// refused with a warning instead of reaching the backend.
class Haptics final : public EngineService {
public:
    // Starts on, with the recording backend.
    Haptics();

    // The global switch the player's settings drive. Switching off also stops a running vibration.
    bool HapticsActive() const { return _active; }
    void SetHapticsActive(bool active);

    void Play(HapticPreset preset);
    void Vibrate(int64_t milliseconds);
    // Amplitude clamped to 0..255.
    void Vibrate(int64_t milliseconds, int amplitude);
    // Alternating off and on durations in ms, repeated from index repeat (-1, or any negative: once).
    void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    // The same with one amplitude per timing, each clamped to 0..255.
    void Vibrate(const std::vector<int64_t>& pattern, const std::vector<int>& amplitudes, int repeat);
    // Cancels every running vibration (also when switched off).
    void Stop();

    IHapticsBackend& Backend() { return *_backend; }
    // The backend as the recording one, or null when another is in use.
    RecordingHapticsBackend* Recorder();
    void SetBackend(std::unique_ptr<IHapticsBackend> backend);

    static int ClampAmplitude(int value);

private:
    void Send(const HapticRequest& request);
    // One vibration; amplitudes empty (the device's default) or the one clamped amplitude.
    void SendVibration(int64_t milliseconds, std::vector<int> amplitudes);
    bool CheckPattern(const std::vector<int64_t>& pattern, int repeat) const;

    bool _active = true;
    std::unique_ptr<IHapticsBackend> _backend;
};

}  // namespace engine::platform
