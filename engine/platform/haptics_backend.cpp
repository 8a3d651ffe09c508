// Haptic request records and their log descriptions.
#include "engine/platform/haptics_backend.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace engine::platform {

// Turns haptic requests into the text used in the log. Describe picks the wording by kind and
// reads only the fields that kind uses; presets go through HapticPresetName. Neither switch has a
// default branch, so a value outside the enumerators drops through to the fallback text at the
// end.
const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    return "Unknown";
}

std::string HapticRequest::Describe() const {
    switch (kind) {
        case Kind::Preset:
            return HapticPresetName(preset);
        case Kind::Vibrate:
            // Timings {200} without amplitudes give "vibrate 200 ms", and with amplitudes {255}
            // "vibrate 200 ms at 255"; empty timings read as 0 ms instead of indexing an empty
            // vector.
            if (amplitudes.empty()) return fmt::format("vibrate {} ms", timings.empty() ? 0 : timings[0]);
            return fmt::format("vibrate {} ms at {}", timings.empty() ? 0 : timings[0], amplitudes[0]);
        case Kind::Pattern:
            if (amplitudes.empty())
                return fmt::format("pattern {} repeat {}", fmt::join(timings, " "), repeat);
            return fmt::format("pattern {} amplitudes {} repeat {}", fmt::join(timings, " "),
                               fmt::join(amplitudes, " "), repeat);
        case Kind::Stop:
            return "stop";
    }
    return "?";
}

}  // namespace engine::platform
