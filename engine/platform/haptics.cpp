// The engine's haptics service.
#include "engine/platform/haptics.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::platform {

// Builds a HapticRequest for each call, checks it and hands it to one backend. Presets and
// vibrations end in Send, which drops them silently while the switch is off; Stop goes to the
// backend directly. The checks run before the switch is looked at, so a bad request logs its
// warning even when haptics are off. _backend is not null after construction or SetBackend,
// because both fall back to a recording backend.
Haptics::Haptics() : _backend(std::make_unique<RecordingHapticsBackend>()) {}

void Haptics::SetHapticsActive(bool active) {
    // Stop is sent only on the change from on to off; switching off twice sends one Stop.
    if (_active && !active) Stop();
    _active = active;
}

int Haptics::ClampAmplitude(int value) {
    return std::clamp(value, 0, 255);
}

void Haptics::Play(HapticPreset preset) {
    HapticRequest r;
    r.kind = HapticRequest::Kind::Preset;
    r.preset = preset;
    Send(r);
}

void Haptics::Vibrate(int64_t milliseconds) {
    SendVibration(milliseconds, {});
}

void Haptics::Vibrate(int64_t milliseconds, int amplitude) {
    SendVibration(milliseconds, {ClampAmplitude(amplitude)});
}

void Haptics::SendVibration(int64_t milliseconds, std::vector<int> amplitudes) {
    if (milliseconds < 0) {
        Debug::LogWarningFormat("[HAPTICS]: vibration of {} ms refused", milliseconds);
        return;
    }
    HapticRequest r;
    r.kind = HapticRequest::Kind::Vibrate;
    r.timings = {milliseconds};
    r.amplitudes = std::move(amplitudes);
    Send(r);
}

bool Haptics::CheckPattern(const std::vector<int64_t>& pattern, int repeat) const {
    if (pattern.empty()) {
        Debug::LogWarning("[HAPTICS]: empty pattern refused");
        return false;
    }
    if (std::any_of(pattern.begin(), pattern.end(), [](int64_t t) { return t < 0; })) {
        Debug::LogWarning("[HAPTICS]: pattern with a negative duration refused");
        return false;
    }
    // For a pattern of 4 timings the repeat index may be 0 to 3; 4 is refused, while a negative
    // one passes and means no repetition.
    if (repeat >= static_cast<int>(pattern.size())) {
        Debug::LogWarningFormat("[HAPTICS]: repeat index {} outside a pattern of {} refused", repeat,
                                pattern.size());
        return false;
    }
    return true;
}

void Haptics::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (!CheckPattern(pattern, repeat)) return;
    HapticRequest r;
    r.kind = HapticRequest::Kind::Pattern;
    r.timings = pattern;
    // Every negative value becomes -1, so requests that mean "once" compare equal.
    r.repeat = repeat < 0 ? -1 : repeat;
    Send(r);
}

void Haptics::Vibrate(const std::vector<int64_t>& pattern, const std::vector<int>& amplitudes, int repeat) {
    if (!CheckPattern(pattern, repeat)) return;
    // A wrong count refuses the whole request, unlike an amplitude out of range, which is only
    // clamped (300 becomes 255).
    if (amplitudes.size() != pattern.size()) {
        Debug::LogWarningFormat("[HAPTICS]: {} amplitudes for {} timings refused", amplitudes.size(),
                                pattern.size());
        return;
    }
    HapticRequest r;
    r.kind = HapticRequest::Kind::Pattern;
    r.timings = pattern;
    r.amplitudes.reserve(amplitudes.size());
    for (int a : amplitudes) r.amplitudes.push_back(ClampAmplitude(a));
    r.repeat = repeat < 0 ? -1 : repeat;
    Send(r);
}

void Haptics::Stop() {
    HapticRequest r;
    r.kind = HapticRequest::Kind::Stop;
    Debug::LogFormat("[HAPTICS]: {}", r.Describe());
    _backend->Play(r);
}

RecordingHapticsBackend* Haptics::Recorder() {
    return dynamic_cast<RecordingHapticsBackend*>(_backend.get());
}

void Haptics::SetBackend(std::unique_ptr<IHapticsBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<RecordingHapticsBackend>();
}

void Haptics::Send(const HapticRequest& request) {
    if (!_active) return;
    Debug::LogFormat("[HAPTICS]: {}", request.Describe());
    _backend->Play(request);
}

}  // namespace engine::platform
