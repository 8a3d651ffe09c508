// Reads vibration patterns typed as text: numbers between separators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// The items between separators, each trimmed of spaces and tabs. Empty items at the end are dropped, so a
// trailing separator does not spoil a pattern; empty items elsewhere are kept (and fail to parse).
std::vector<std::string_view> SplitPattern(std::string_view text, char separator = ' ');

struct VibrationTimings {
    std::vector<int64_t> values;
    std::string error;  // empty when the text parsed
    bool Ok() const { return error.empty(); }
};

struct VibrationAmplitudes {
    std::vector<int> values;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Durations in ms: whole 64-bit numbers, none negative. Errors: "empty pattern", "item 2 is empty",
// "item 3 \"abc\" is not a whole number", "item 1 \"-5\" is negative".
VibrationTimings ParseVibrationTimings(std::string_view text, char separator = ' ');
// Amplitudes: whole 32-bit numbers, each clamped to 0..255.
VibrationAmplitudes ParseVibrationAmplitudes(std::string_view text, char separator = ' ');

}  // namespace engine::platform
