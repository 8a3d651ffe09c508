// The game's haptic moments, the preset table of the vibration test screen and typed vibration patterns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game::foundation {

// Everything goes to the current engine's haptics service, whose global switch the player's settings
// drive; without a current engine nothing happens.
class Vibration {
public:
    // The names are one step off the presets: light plays soft, medium heavy, heavy rigid.
    static void LightImpact();      // SoftImpact
    static void MediumImpact();     // HeavyImpact
    static void HeavyImpact();      // RigidImpact
    static void OnLevelFinished();  // Success
    static void OnPlayerDead();     // Failure
    static void OnStarCollected();  // Success

    // Each preset under its own name.
    class Default {
    public:
        static void Selection();
        static void Success();
        static void Warning();
        static void Failure();
        static void LightImpact();
        static void MediumImpact();
        static void HeavyImpact();
        static void RigidImpact();
        static void SoftImpact();
        // The nine presets by name, in the order above.
        static std::vector<std::pair<std::string, std::function<void()>>> GetFunctionsData();
    };

    // Custom vibrations: timings in ms, alternating off and on.
    class Android {
    public:
        static constexpr char SEPARATOR = ' ';

        // Typed texts: one number is one vibration (at the first amplitude when amplitudes are given),
        // several are a pattern (with one amplitude per timing when given) repeated from the index in
        // repeatStr (-1, no repetition, when it is not a number). A trailing separator is ignored; any
        // other text that does not parse plays nothing, without a message.
        static void Vibrate(const std::string& patternStr, const std::string& amplitudeStr,
                            const std::string& repeatStr);
        static void Vibrate(int64_t milliseconds);
        static void Vibrate(int64_t milliseconds, int amplitude);
        static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
        static void Vibrate(const std::vector<int64_t>& pattern, const std::vector<int>& amplitudes,
                            int repeat);
        static int ClampAmplitude(int value);
        // One value per part, parsed in order; false at the first part that does not parse (the rest
        // stay 0). Durations must not be negative; amplitudes are clamped to 0..255.
        static bool TryParsePattern(const std::vector<std::string>& parts, std::vector<int64_t>& pattern);
        static bool TryParseAmplitudes(const std::vector<std::string>& parts, std::vector<int>& amplitudes);
        static void StopVibro();
    };
};

}  // namespace game::foundation
