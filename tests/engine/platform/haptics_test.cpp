// The haptics service: presets and patterns recorded in order, the global switch, refused requests.
#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Sends requests to the haptics service and checks what its recorder kept and what was logged. The
// service comes from the engine built by the base fixture, so the reference holds only while that
// engine is alive. Accepted requests are added to one list in call order, and refused or
// switched-off ones add nothing, so tests can tell them apart by the list's size and entries.
class HapticsTest : public testsupport::EngineTest {
protected:
    Haptics& haptics = engine->Service<Haptics>();
    const std::vector<HapticRequest>& Recorded() { return haptics.Recorder()->Requests(); }
};

TEST_F(HapticsTest, PresetsAreRecordedInOrderWithALogLine) {
    const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
                           "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
    int i = 0;
    // The names are matched by position, so a preset added or moved in kHapticPresets needs the
    // same change in the list above.
    for (HapticPreset p : kHapticPresets) {
        EXPECT_STREQ(HapticPresetName(p), names[i]);
        haptics.Play(p);
        ++i;
    }
    ASSERT_EQ(Recorded().size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(Recorded()[k].kind, HapticRequest::Kind::Preset);
        EXPECT_EQ(Recorded()[k].preset, kHapticPresets[k]);
    }
    EXPECT_TRUE(Log().Contains(LogType::Info, "[HAPTICS]: SoftImpact"));
}

TEST_F(HapticsTest, VibrationsAndPatternsAreRecordedAsAsked) {
    haptics.Vibrate(200);
    haptics.Vibrate(200, 300);
    haptics.Vibrate(200, -5);
    haptics.Vibrate({0, 100, 50, 100}, -1);
    // Amplitudes are clamped to 0..255, so 999 is recorded as 255 and -1 as 0. The repeat value 2
    // is an index into the four timings.
    haptics.Vibrate({0, 100, 50, 100}, {0, 255, 999, -1}, 2);
    haptics.Stop();
    std::vector<std::string> lines;
    for (auto& r : Recorded()) lines.push_back(r.Describe());
    // A vibration asked for without an amplitude is described without one, while -5 shows up as 0.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"vibrate 200 ms", "vibrate 200 ms at 255", "vibrate 200 ms at 0",
                                        "pattern 0 100 50 100 repeat -1",
                                        "pattern 0 100 50 100 amplitudes 0 255 255 0 repeat 2", "stop"}));
    EXPECT_TRUE(Log().Contains("[HAPTICS]: pattern 0 100 50 100 repeat -1"));
}

TEST_F(HapticsTest, SwitchedOffNothingPlaysAndARunningVibrationStops) {
    haptics.Vibrate({0, 500}, 0);  // repeats until stopped
    haptics.SetHapticsActive(false);
    EXPECT_FALSE(haptics.HapticsActive());
    haptics.Play(HapticPreset::HeavyImpact);
    haptics.Vibrate(100);
    // The two entries are the pattern and the stop added by switching off; the preset and the
    // vibration asked for afterwards left nothing.
    ASSERT_EQ(Recorded().size(), 2u);
    EXPECT_EQ(Recorded()[1].kind, HapticRequest::Kind::Stop);

    haptics.SetHapticsActive(true);
    haptics.Play(HapticPreset::Success);
    // Requests dropped while off are not played later: switching on adds no entry, so Success is
    // the third.
    ASSERT_EQ(Recorded().size(), 3u);
    EXPECT_EQ(Recorded()[2].preset, HapticPreset::Success);
}

TEST_F(HapticsTest, RequestsTheDeviceCannotTakeAreRefused) {
    struct Case {
        const char* what;
        std::function<void(Haptics&)> ask;
        const char* warning;
    } cases[] = {
        {"negative one-shot", [](Haptics& h) { h.Vibrate(-1); }, "vibration of -1 ms refused"},
        {"negative one-shot with amplitude", [](Haptics& h) { h.Vibrate(-1, 10); },
         "vibration of -1 ms refused"},
        {"empty pattern", [](Haptics& h) { h.Vibrate(std::vector<int64_t>{}, -1); }, "empty pattern refused"},
        {"negative timing",
         [](Haptics& h) {
             h.Vibrate({0, -100}, -1);
         },
         "negative duration refused"},
        {"repeat past the end",
         [](Haptics& h) {
             // For two timings the valid repeat indices are 0 and 1, so 2 is the first one past
             // the end.
             h.Vibrate({0, 100}, 2);
         },
         "repeat index 2 outside a pattern of 2"},
        {"amplitude count",
         [](Haptics& h) {
             // Amplitudes pair with timings one to one, so three for four are refused rather than
             // filled up.
             h.Vibrate({0, 100, 50, 100}, {0, 255, 0}, -1);
         },
         "3 amplitudes for 4 timings refused"},
    };
    for (auto& c : cases) {
        // The first two cases expect the same warning, so an uncleared log would let the second
        // pass on the first one's line.
        Log().Clear();
        c.ask(haptics);
        // The recorder is not cleared between cases, so one accepted request would fail this check
        // for the cases after it too.
        EXPECT_TRUE(Recorded().empty()) << c.what;
        EXPECT_TRUE(Log().Contains(LogType::Warning, c.warning)) << c.what;
    }
}

}  // namespace
