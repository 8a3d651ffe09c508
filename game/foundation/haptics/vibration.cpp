// Mapping the game's haptic moments and typed patterns to the haptics service.
#include "game/foundation/haptics/vibration.h"

#include <cctype>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/platform/haptics.h"
#include "engine/platform/vibration_pattern.h"

namespace game::foundation {

using engine::platform::HapticPreset;

namespace {

// Turns game moments, presets and typed texts into calls on the current engine's haptics service.
// The service is looked up afresh for each call, and callers test the pointer because it is null
// when there is no current engine. Moments and presets go through Play. Typed texts are split,
// parsed into numbers and passed to the numeric Vibrate overloads, which are reached only after
// the parts they use have parsed. Nothing is stored between calls.
engine::platform::Haptics* Service() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return &engine::Engine::Current().Service<engine::platform::Haptics>();
}

void Play(HapticPreset preset) {
    if (auto* haptics = Service()) haptics->Play(preset);
}

// The views are copied into owned strings because the TryParse methods take vectors of
// std::string.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    for (std::string_view part : engine::platform::SplitPattern(text, Vibration::Android::SEPARATOR))
        parts.emplace_back(part);
    return parts;
}

// Empty text counts as blank, since the loop then finds nothing to reject. The unsigned char
// matters: std::isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

// Gives -1 unless the whole trimmed text is one int: " +2 " gives 2, while "", "2x" and a number
// too large for int give -1.
int ParseRepeat(const std::string& text) {
    std::string_view s = text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so one is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check rejects leftovers: for "3 4" parsing stops at the space, so the result is -1
    // and not 3.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return -1;
    return value;
}

}  // namespace

void Vibration::LightImpact() {
    Play(HapticPreset::SoftImpact);
}
void Vibration::MediumImpact() {
    Play(HapticPreset::HeavyImpact);
}
void Vibration::HeavyImpact() {
    Play(HapticPreset::RigidImpact);
}
void Vibration::OnLevelFinished() {
    Play(HapticPreset::Success);
}
void Vibration::OnPlayerDead() {
    Play(HapticPreset::Failure);
}
void Vibration::OnStarCollected() {
    Play(HapticPreset::Success);
}

void Vibration::Default::Selection() {
    Play(HapticPreset::Selection);
}
void Vibration::Default::Success() {
    Play(HapticPreset::Success);
}
void Vibration::Default::Warning() {
    Play(HapticPreset::Warning);
}
void Vibration::Default::Failure() {
    Play(HapticPreset::Failure);
}
void Vibration::Default::LightImpact() {
    Play(HapticPreset::LightImpact);
}
void Vibration::Default::MediumImpact() {
    Play(HapticPreset::MediumImpact);
}
void Vibration::Default::HeavyImpact() {
    Play(HapticPreset::HeavyImpact);
}
void Vibration::Default::RigidImpact() {
    Play(HapticPreset::RigidImpact);
}
void Vibration::Default::SoftImpact() {
    Play(HapticPreset::SoftImpact);
}

// Inside this class the plain names mean Default's own functions, so "LightImpact" plays the
// LightImpact preset and not the SoftImpact that Vibration::LightImpact plays. The functions are
// static, so the entries need no object and can be kept; the list is built anew on each call.
std::vector<std::pair<std::string, std::function<void()>>> Vibration::Default::GetFunctionsData() {
    return {
        {"Selection", &Selection},     {"Success", &Success},         {"Warning", &Warning},
        {"Failure", &Failure},         {"LightImpact", &LightImpact}, {"MediumImpact", &MediumImpact},
        {"HeavyImpact", &HeavyImpact}, {"RigidImpact", &RigidImpact}, {"SoftImpact", &SoftImpact},
    };
}

// The number of pieces in patternStr picks the overload. "100" with blank amplitudes calls
// Vibrate(100); "0 100 50" with "0 255 128" and "1" passes three timings, three amplitudes and
// repeat index 1.
void Vibration::Android::Vibrate(const std::string& patternStr, const std::string& amplitudeStr,
                                 const std::string& repeatStr) {
    std::vector<std::string> parts = Split(patternStr);
    if (parts.empty()) return;
    // Blank amplitudes mean that none were given and the vibration still plays, whereas amplitudes
    // that are given but do not parse stop it.
    bool hasAmplitudes = !IsBlank(amplitudeStr);
    std::vector<int64_t> pattern;
    std::vector<int> amplitudes;
    if (parts.size() == 1) {
        if (!TryParsePattern(parts, pattern)) return;
        if (!hasAmplitudes) {
            Vibrate(pattern[0]);
            return;
        }
        std::vector<std::string> amplitudeParts = Split(amplitudeStr);
        // Only the first piece is parsed, so with "80 x" the amplitude is 80 and the rest is
        // ignored. The empty check must come before the index.
        if (amplitudeParts.empty() || !TryParseAmplitudes({amplitudeParts[0]}, amplitudes)) return;
        Vibrate(pattern[0], amplitudes[0]);
        return;
    }
    // The repeat text matters only for patterns; a single vibration has returned by now without
    // reading it.
    int repeat = ParseRepeat(repeatStr);
    if (!TryParsePattern(parts, pattern)) return;
    if (!hasAmplitudes) {
        Vibrate(pattern, repeat);
        return;
    }
    // The sizes are compared only after parsing has filled the list. Three timings with two
    // amplitudes play nothing.
    if (!TryParseAmplitudes(Split(amplitudeStr), amplitudes) || amplitudes.size() != pattern.size()) return;
    Vibrate(pattern, amplitudes, repeat);
}

void Vibration::Android::Vibrate(int64_t milliseconds) {
    if (auto* haptics = Service()) haptics->Vibrate(milliseconds);
}

void Vibration::Android::Vibrate(int64_t milliseconds, int amplitude) {
    if (auto* haptics = Service()) haptics->Vibrate(milliseconds, ClampAmplitude(amplitude));
}

void Vibration::Android::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (auto* haptics = Service()) haptics->Vibrate(pattern, repeat);
}

// The amplitudes go on as given: unlike the single-amplitude overload, this one does not call
// ClampAmplitude, and it does not compare the two sizes.
void Vibration::Android::Vibrate(const std::vector<int64_t>& pattern, const std::vector<int>& amplitudes,
                                 int repeat) {
    if (auto* haptics = Service()) haptics->Vibrate(pattern, amplitudes, repeat);
}

int Vibration::Android::ClampAmplitude(int value) {
    return engine::platform::Haptics::ClampAmplitude(value);
}

// The output is overwritten from the start, so its earlier content is lost even on failure. Parts
// "10", "x", "30" return false and leave 10, 0, 0. An empty list succeeds with an empty output.
bool Vibration::Android::TryParsePattern(const std::vector<std::string>& parts,
                                         std::vector<int64_t>& pattern) {
    pattern.assign(parts.size(), 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        auto parsed = engine::platform::ParseVibrationTimings(parts[i], SEPARATOR);
        // Each part must yield exactly one value, which keeps pattern[i] matched to parts[i].
        if (!parsed.Ok() || parsed.values.size() != 1) return false;
        pattern[i] = parsed.values[0];
    }
    return true;
}

// Works as TryParsePattern does, with the amplitude parser. The count is not checked against any
// pattern here; the text overload of Vibrate does that afterwards.
bool Vibration::Android::TryParseAmplitudes(const std::vector<std::string>& parts,
                                            std::vector<int>& amplitudes) {
    amplitudes.assign(parts.size(), 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        auto parsed = engine::platform::ParseVibrationAmplitudes(parts[i], SEPARATOR);
        if (!parsed.Ok() || parsed.values.size() != 1) return false;
        amplitudes[i] = parsed.values[0];
    }
    return true;
}

void Vibration::Android::StopVibro() {
    if (auto* haptics = Service()) haptics->Stop();
}

}  // namespace game::foundation
