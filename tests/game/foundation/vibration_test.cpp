// The game's haptic moments, the named presets and typed vibration patterns, read back from the recording
// backend.
#include "game/foundation/haptics/vibration.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/haptics.h"
#include "support/engine_fixture.h"

using namespace game::foundation;
using engine::platform::HapticPreset;
using engine::platform::HapticRequest;

namespace {

// Plays vibrations through the game's facade and compares what the recording backend received. The
// fixture fetches the engine's haptics service and its recorder, so the tests see complete
// requests: preset, timings, amplitudes and repeat index. Most tests clear the recorder before
// each call and then expect one request or none. The later tests feed in typed text and also call
// the parsers behind it directly.
class VibrationTest : public testsupport::EngineTest {
protected:
    engine::platform::Haptics& Haptics() { return engine->Service<engine::platform::Haptics>(); }
    const std::vector<HapticRequest>& Requests() { return Haptics().Recorder()->Requests(); }
    void Clear() { Haptics().Recorder()->Clear(); }
    // Only the preset is set and the other fields keep their defaults, so comparing whole requests
    // also catches stray timings or amplitudes.
    static HapticRequest Preset(HapticPreset p) {
        HapticRequest r;
        r.preset = p;
        return r;
    }
};

TEST_F(VibrationTest, GameMomentsPlayTheirPresets) {
    // The facade's names do not match the preset names one to one: its medium impact plays the
    // heavy preset and its heavy impact the rigid one.
    const std::pair<void (*)(), HapticPreset> cases[] = {
        {&Vibration::LightImpact, HapticPreset::SoftImpact},
        {&Vibration::MediumImpact, HapticPreset::HeavyImpact},
        {&Vibration::HeavyImpact, HapticPreset::RigidImpact},
        {&Vibration::OnLevelFinished, HapticPreset::Success},
        {&Vibration::OnPlayerDead, HapticPreset::Failure},
        {&Vibration::OnStarCollected, HapticPreset::Success},
    };
    for (auto [moment, preset] : cases) {
        Clear();
        moment();
        ASSERT_EQ(Requests().size(), 1u);
        EXPECT_EQ(Requests()[0], Preset(preset)) << engine::platform::HapticPresetName(preset);
    }
    // The facade leaves the switch to the service.
    Clear();
    Haptics().SetHapticsActive(false);
    // Drops anything recorded while switching off, so the count reflects the moment alone.
    Clear();
    Vibration::MediumImpact();
    EXPECT_TRUE(Requests().empty());
}

TEST_F(VibrationTest, DefaultFunctionsAreTheNinePresetsInOrder) {
    auto functions = Vibration::Default::GetFunctionsData();
    // Checked first, because the loop indexes the preset table by the size of the returned list.
    ASSERT_EQ(functions.size(), std::size(engine::platform::kHapticPresets));
    for (size_t i = 0; i < functions.size(); ++i) {
        HapticPreset preset = engine::platform::kHapticPresets[i];
        EXPECT_EQ(functions[i].first, engine::platform::HapticPresetName(preset));
        Clear();
        functions[i].second();
        ASSERT_EQ(Requests().size(), 1u);
        EXPECT_EQ(Requests()[0], Preset(preset));
    }
}

TEST_F(VibrationTest, TypedPatterns) {
    using Kind = HapticRequest::Kind;
    // The three texts are passed exactly as typed, spaces included, since separators and blanks
    // are part of what is tested.
    struct Case {
        const char* pattern;
        const char* amplitude;
        const char* repeat;
        std::optional<HapticRequest> expected;  // none: nothing plays
    };
    // Builds the full expected request. A repeat of -1 means no repetition, and empty amplitudes
    // mean none were given.
    auto request = [](Kind kind, std::vector<int64_t> t, std::vector<int> a, int repeat) {
        HapticRequest r;
        r.kind = kind;
        r.timings = std::move(t);
        r.amplitudes = std::move(a);
        r.repeat = repeat;
        return r;
    };
    auto once = [&](int64_t ms) { return request(Kind::Vibrate, {ms}, {}, -1); };
    auto onceAt = [&](int64_t ms, int a) { return request(Kind::Vibrate, {ms}, {a}, -1); };
    auto pattern = [&](std::vector<int64_t> t, std::vector<int> a, int repeat) {
        return request(Kind::Pattern, std::move(t), std::move(a), repeat);
    };
    // One number makes a single vibration and several make a pattern. Amplitudes are clamped, so
    // 300 becomes 255 and -5 becomes 0. A bad repeat text such as "x" falls back to -1, whereas a
    // bad timing, or a wrong number of amplitudes for a pattern, plays nothing.
    const Case cases[] = {
        {"200", "", "", once(200)},
        {"200", "   ", "", once(200)},
        {"200", "300", "", onceAt(200, 255)},
        {"200", "-5", "", onceAt(200, 0)},
        {"200", "40 abc", "", onceAt(200, 40)},  // a single vibration reads the first amplitude only
        {"200 ", "", "", once(200)},             // trailing separator
        {"0 100 50 100", "", "x", pattern({0, 100, 50, 100}, {}, -1)},
        {"0 100 50 100", "", "", pattern({0, 100, 50, 100}, {}, -1)},
        {"0 100 50 100", "", "2", pattern({0, 100, 50, 100}, {}, 2)},
        {"0 100 50 100 ", "", "", pattern({0, 100, 50, 100}, {}, -1)},
        {"0 100 50 100", "0 255 0 300 ", "1", pattern({0, 100, 50, 100}, {0, 255, 0, 255}, 1)},
        {"0 100 50 100", "0 255 0", "", std::nullopt},  // three amplitudes for four timings
        {"0 100  50 100", "", "", std::nullopt},        // an empty item between two separators
        {"0 100 5x", "", "", std::nullopt},
        {"0 100", "0 x", "", std::nullopt},
        {"abc", "", "", std::nullopt},
        {"200", "abc", "", std::nullopt},
        {"-5", "", "", std::nullopt},
        {"", "", "", std::nullopt},
        {"   ", "", "", std::nullopt},
        {"0 100 50", "", "7", std::nullopt},  // repeat past the end: refused by the service
    };
    for (const auto& c : cases) {
        // Adds the three input texts to a failure message, since the rows share the same
        // assertions.
        SCOPED_TRACE(::testing::Message()
                     << '"' << c.pattern << "\" / \"" << c.amplitude << "\" / \"" << c.repeat << '"');
        Clear();
        Vibration::Android::Vibrate(c.pattern, c.amplitude, c.repeat);
        if (c.expected) {
            // Asserted before the element is read, because indexing an empty list would be
            // invalid.
            ASSERT_EQ(Requests().size(), 1u);
            EXPECT_EQ(Requests()[0], *c.expected) << Requests()[0].Describe();
        } else {
            EXPECT_TRUE(Requests().empty()) << (Requests().empty() ? "" : Requests()[0].Describe());
        }
    }
}

TEST_F(VibrationTest, ParsersStopAtTheFirstBadPartAndClampAmplitudes) {
    std::vector<int64_t> pattern;
    // 9000000000 does not fit in 32 bits, so timings need the 64-bit type. A leading plus is
    // accepted.
    EXPECT_TRUE(Vibration::Android::TryParsePattern({"0", "9000000000", "+7"}, pattern));
    EXPECT_EQ(pattern, (std::vector<int64_t>{0, 9000000000, 7}));
    EXPECT_FALSE(Vibration::Android::TryParsePattern({"1", "x", "3"}, pattern));
    // The output already has the input's length when parsing stops, so the bad item and those
    // after it read 0: {1, 0, 0}.
    EXPECT_EQ(pattern, (std::vector<int64_t>{1, 0, 0}));
    EXPECT_FALSE(Vibration::Android::TryParsePattern({"1", ""}, pattern));

    std::vector<int> amplitudes;
    EXPECT_TRUE(Vibration::Android::TryParseAmplitudes({"300", "-1", "7"}, amplitudes));
    EXPECT_EQ(amplitudes, (std::vector<int>{255, 0, 7}));
    EXPECT_FALSE(Vibration::Android::TryParseAmplitudes({"4", "99999999999"}, amplitudes));
    // A number too large for int counts as a parse failure and is not clamped to 255.
    EXPECT_EQ(amplitudes, (std::vector<int>{4, 0}));

    const std::pair<int, int> clamps[] = {{-1, 0}, {0, 0}, {128, 128}, {255, 255}, {256, 255}};
    for (auto [in, out] : clamps) EXPECT_EQ(Vibration::Android::ClampAmplitude(in), out) << in;

    // The typed overload takes a repeat index directly, here 0.
    Vibration::Android::Vibrate(std::vector<int64_t>{0, 50}, 0);
    Vibration::Android::StopVibro();
    ASSERT_EQ(Requests().size(), 2u);
    // Stopping is recorded as a request of its own, after the pattern.
    EXPECT_EQ(Requests()[1].kind, HapticRequest::Kind::Stop);
}

}  // namespace
