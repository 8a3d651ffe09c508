// The seam between haptic requests and a vibrating device, and the request record they share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

// Preset kinds of feedback, with their conventional numbers.
enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

inline constexpr HapticPreset kHapticPresets[] = {
    HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
    HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
    HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact,
};

// "Selection", "LightImpact", ...
const char* HapticPresetName(HapticPreset preset);

struct HapticRequest {
    enum class Kind {
        Preset,   // preset
        Vibrate,  // one vibration: timings = {milliseconds}, amplitudes empty or {0..255}
        Pattern,  // alternating off/on timings in ms, optional amplitudes (one per timing), repeat index
        Stop,     // cancel whatever vibrates
    };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::Selection;
    std::vector<int64_t> timings;
    std::vector<int> amplitudes;
    int repeat = -1;  // -1: no repetition

    bool operator==(const HapticRequest&) const = default;
    // One line for the log: "SoftImpact", "vibrate 200 ms at 255", "pattern 0 100 50 100 repeat -1", "stop".
    std::string Describe() const;
};

// Requests reach a backend already checked (see Haptics).
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual void Play(const HapticRequest& request) = 0;
};

// Keeps every request in order: the desktop has nothing that vibrates, and tests read them back.
class RecordingHapticsBackend final : public IHapticsBackend {
public:
    void Play(const HapticRequest& request) override { _requests.push_back(request); }
    const std::vector<HapticRequest>& Requests() const { return _requests; }
    void Clear() { _requests.clear(); }

private:
    std::vector<HapticRequest> _requests;
};

}  // namespace engine::platform
