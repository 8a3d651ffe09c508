// Delayed and per-frame execution: exact progress sequences, clocks, cancellation and the physics sync.
#include "game/foundation/executable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/rx/frame_streams.h"
#include "support/engine_fixture.h"

using namespace engine;
using game::foundation::Executable;

namespace {

class ExecutableTest : public testsupport::EngineTest {};

// With frames of 0.25 s, frame 1 delivers 0 before any time is counted and frame 5 reaches 1.
// Frame 6 delivers 1 again and completes. The two spare frames show that nothing follows.
TEST_F(ExecutableTest, Lerp01DeliversZeroFirstThenOneTwiceAndCompletes) {
    std::vector<float> values;
    int completedAt = 0;
    Executable::Lerp01(
        1.0f, [&](float p) { values.push_back(p); }, [&] { completedAt = Time::FrameCount(); });
    EXPECT_TRUE(values.empty());  // nothing inside the call
    Frames(8, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(completedAt, 6);
}

// Adding a sixtieth over and over in single precision need not land exactly on 1, so the end is
// checked from the back of the list and the length only by a lower bound.
TEST_F(ExecutableTest, Lerp01At60HzStartsAtZeroAndEndsWithTwoOnes) {
    std::vector<float> values;
    bool completed = false;
    Executable::Lerp01(
        1.0f, [&](float p) { values.push_back(p); }, [&] { completed = true; });
    Frames(70);
    ASSERT_TRUE(completed);
    ASSERT_GT(values.size(), 60u);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_NEAR(values[1], 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(values[values.size() - 1], 1.0f);
    EXPECT_EQ(values[values.size() - 2], 1.0f);
    // Together with the two lines above, this fixes the number of closing ones at exactly two.
    EXPECT_LT(values[values.size() - 3], 1.0f);
}

TEST_F(ExecutableTest, Lerp01RealTimeCountsTicksOfExactlyTenMilliseconds) {
    std::vector<float> values;
    int completedAtTick = 0;
    Executable::Lerp01RealTime(
        0.1f, [&](float p) { values.push_back(p); },
        [&] { completedAtTick = static_cast<int>(values.size()); });
    Frames(20, 0.01f);
    // Ten additions of 0.01 in single precision fall just short of 0.1: twelve values, then 1 again.
    ASSERT_EQ(values.size(), 13u);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[9], 0.899999857f);
    EXPECT_EQ(values[10], 0.9999999f);
    // An eleventh step would take the progress to about 1.1, so it is capped at 1. The next tick
    // repeats 1 and completes.
    EXPECT_EQ(values[11], 1.0f);
    EXPECT_EQ(values[12], 1.0f);
    EXPECT_EQ(completedAtTick, 13);
}

TEST_F(ExecutableTest, LerpNumsRoundsHalfToEvenAndEndsWithTheTargetTwice) {
    // Progress steps of 0.1: 0 + 5 x 0.5 = 2.5 gives 2, 5 x 0.7 = 3.5 gives 4.
    std::vector<float> progress;
    std::vector<int> numbers;
    Executable::LerpNums(0, 5, 1.0f, [&](int n) { numbers.push_back(n); });
    Executable::Lerp01(1.0f, [&](float p) { progress.push_back(p); });
    // Steps of 0.125 over a range of 5 give 0, 0.625, 1.25, 1.875, 2.5, 3.125, 3.75, 4.375 and 5,
    // with 5 once more at the end. Rounding these gives the list below, with 2.5 going to the even
    // 2.
    Frames(20, 0.125f);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 1, 2, 2, 3, 4, 4, 5, 5}));
    std::vector<int> down;
    Executable::LerpNums(3, -3, 1.0f, [&](int n) { down.push_back(n); });
    Frames(20, 0.25f);
    // 3 - 6 x 0.25 = 1.5 gives 2; 3 - 6 x 0.75 = -1.5 gives -2.
    EXPECT_EQ(down, (std::vector<int>{3, 2, 0, -2, -3, -3}));
}

// The text helper only needs a component with SetText. This one keeps every string, so the whole
// sequence can be checked.
struct TextStub final : Component {
    std::vector<std::string> texts;
    void SetText(std::string t) { texts.push_back(std::move(t)); }
};

TEST_F(ExecutableTest, TextLerpNumsWritesDecimalTextAndStopsWhenTheTextGoes) {
    auto* go = GameObject::Create("label");
    auto* text = go->AddComponent<TextStub>();
    Executable::Text::LerpNums(10, 12, 0.5f, *text);
    // Frames of 0.25 s over half a second give progress 0, 0.5 and 1. The closing repeat of 12
    // would come on a fourth frame, so it is not in the list yet.
    Frames(3, 0.25f);
    EXPECT_EQ(text->texts, (std::vector<std::string>{"10", "11", "12"}));

    Executable::Text::LerpNums(0, 100, 10.0f, *text);
    Frames(1, 0.5f);
    Object::Destroy(go);
    // Fifteen seconds of frames, longer than the ten-second lerp, so every step it might still
    // take falls within them.
    Frames(30, 0.5f);  // the lerp must not touch the freed text
}

TEST_F(ExecutableTest, NonPositiveDurationsCompleteOnTheFirstFrameWithTheFinalValue) {
    // NaN has to be handled along with zero and negatives. A plain test for duration <= 0 would
    // let it through, because comparisons with NaN are false.
    for (float duration : {0.0f, -1.0f, NAN}) {
        std::vector<float> values;
        std::vector<int> numbers;
        int completed = 0;
        Executable::Lerp01(
            duration, [&](float p) { values.push_back(p); }, [&] { ++completed; });
        Executable::Lerp01RealTime(
            duration, [&](float p) { values.push_back(p); }, [&] { ++completed; });
        Executable::LerpNums(1, 7, duration, [&](int n) { numbers.push_back(n); });
        // Even with nothing to wait for, callbacks do not run inside the starting call.
        EXPECT_TRUE(values.empty());
        Frames(3, 0.02f);
        // Both lerps write to this list, one value each. There is no leading 0 and no repeated 1,
        // and LerpNums likewise skips its start value 1.
        EXPECT_EQ(values, (std::vector<float>{1.0f, 1.0f})) << duration;
        EXPECT_EQ(numbers, (std::vector<int>{7})) << duration;
        EXPECT_EQ(completed, 2) << duration;
    }
}

TEST_F(ExecutableTest, WaitForTrueRunsOnceOnTheFirstFrameTheConditionHolds) {
    int checks = 0, runs = 0;
    // The condition holds on its first evaluation, so a count of 1 after three frames also shows
    // that it is not asked again once the action has run.
    Executable::WaitForTrue([&] { return ++checks >= 1; }, [&] { ++runs; });
    EXPECT_EQ(checks, 0);  // not evaluated inside the call
    Frames(3);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(runs, 1);

    bool ready = false;
    int later = 0;
    auto handle = Executable::WaitForTrue([&] { return ready; }, [&] { ++later; });
    Frames(3);
    // Cancelled before the condition turns true, so the change on the next line must go unseen.
    handle->Dispose();
    ready = true;
    Frames(2);
    EXPECT_EQ(later, 0);
}

TEST_F(ExecutableTest, WaitForTrueTaskCompletesOnTheFrameTheConditionHolds) {
    int frame = 0;
    // Without an action, the call returns a task that completes when the condition first holds.
    auto task = Executable::WaitForTrue([&] { return Time::FrameCount() >= 3; });
    // Registered before any frame runs, so it records the frame of completion itself and not the
    // moment someone checks.
    task.State()->OnCompleted([&] { frame = Time::FrameCount(); });
    Frames(2);
    EXPECT_FALSE(task.IsCompleted());
    Frames(2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(frame, 3);
}

TEST_F(ExecutableTest, DoWhileRunsWhileTheConditionHoldsThenCompletesOnce) {
    int actions = 0, completed = 0;
    // The condition is asked before each action: it holds at 0, 1 and 2 and fails at 3, which ends
    // the loop and calls completion. The spare frames would expose a second completion.
    Executable::DoWhile([&] { return actions < 3; }, [&] { ++actions; }, [&] { ++completed; });
    Frames(6);
    EXPECT_EQ(actions, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(ExecutableTest, TimedDoWhileCompletesOnTheFrameAfterTheLastAction) {
    std::vector<std::string> log;
    // Two frames of 0.25 s use up the half second, with one action each. Frame 3 finds the time
    // spent, so it only completes.
    Executable::DoWhile(
        0.5f, [&] { log.push_back(std::string("a") + std::to_string(Time::FrameCount())); },
        [&] { log.push_back(std::string("done") + std::to_string(Time::FrameCount())); });
    Frames(6, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "done3"}));
}

TEST_F(ExecutableTest, DoTickWaitsItsDelaySwitchesOnOneFrameThenTicksEveryFrame) {
    std::vector<int> ticks;
    auto handle = Executable::DoTick([&] { ticks.push_back(Time::FrameCount()); }, 0.05f);
    Frames(6, 0.02f);  // frames 1-3 count 0.02, 0.04, 0.06; frame 4 switches
    EXPECT_EQ(ticks, (std::vector<int>{5, 6}));
    handle->Dispose();
    // These frames take the count from 6 to 9, so the ticker below starts on frame 10.
    Frames(3, 0.02f);
    EXPECT_EQ(ticks.size(), 2u);

    std::vector<int> now;
    // Without a delay there is nothing to count and no frame is lost to switching: the first tick
    // comes on the very next frame.
    auto immediate = Executable::DoTick([&] { now.push_back(Time::FrameCount()); });
    Frames(2, 0.02f);
    EXPECT_EQ(now, (std::vector<int>{10, 11}));
    immediate->Dispose();
}

TEST_F(ExecutableTest, DisposingBeforeTheEndCancelsWithoutTheFinalCalls) {
    bool delayed = false;
    auto delay = Executable::Delay(1.0f, [&] { delayed = true; });
    std::vector<float> values;
    bool completed = false;
    auto lerp = Executable::Lerp01(
        1.0f, [&](float p) { values.push_back(p); }, [&] { completed = true; });
    Frames(2, 0.25f);
    delay->Dispose();
    lerp->Dispose();
    lerp->Dispose();  // harmless twice
    // Two and a half seconds, enough for both the delay and the lerp to have finished had they not
    // been cancelled.
    Frames(10, 0.25f);
    EXPECT_FALSE(delayed);
    EXPECT_FALSE(completed);
    // Only the values from before the cancellation: no jump to 1 and no completion call.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f}));
}

// Frame (0.25 s of real time each) on which each helper finishes, at time scale 1 and 0.5.
struct ClockCase {
    const char* name;
    std::function<rx::DisposablePtr(std::function<void()>)> start;
    int atScaleOne;
    int atScaleHalf;
};

// Lets the test framework print the case's name. It is found through the argument's namespace, so
// it must stay beside ClockCase.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class ExecutableClockTest : public testsupport::EngineTest,
                            public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ExecutableClockTest, GameTimeHelpersHalveUnderHalfTimeScaleRealTimeOnesDoNot) {
    const ClockCase& c = GetParam();
    for (float scale : {1.0f, 0.5f}) {
        Time::SetTimeScale(scale);
        // The frame count runs on from the first pass to the second, so each finish is measured
        // from its own start.
        const int startFrame = Time::FrameCount();
        int doneAt = 0;
        auto handle = c.start([&] {
            // Only the first call counts. DoTick calls this on every frame after its delay and
            // would otherwise overwrite the result.
            if (!doneAt) doneAt = Time::FrameCount() - startFrame;
        });
        Frames(20, 0.25f);
        // Ends the helper that never finishes by itself, so it cannot tick on into the pass with
        // the other scale.
        handle->Dispose();
        EXPECT_EQ(doneAt, scale == 1.0f ? c.atScaleOne : c.atScaleHalf) << "time scale " << scale;
    }
}

// At half scale each 0.25 s frame counts as 0.125 s of game time, so a one-second Delay takes 8
// frames instead of 4. DoTick adds one frame to switch and one for its first tick: 4 + 2 = 6 and 8
// + 2 = 10.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ExecutableClockTest,
    ::testing::Values(ClockCase{"Delay", [](auto done) { return Executable::Delay(1.0f, done); }, 4, 8},
                      ClockCase{"DelayIgnoringTimeScale",
                                [](auto done) { return Executable::Delay(1.0f, done, true); }, 4, 4},
                      ClockCase{"Lerp01",
                                [](auto done) {
                                    // Frame 1 delivers 0 and frame 5 reaches 1, or frame 9 at half
                                    // scale. The closing repeat and completion take one frame
                                    // more: 6 and 10.
                                    return Executable::Lerp01(
                                        1.0f, [](float) {}, done);
                                },
                                6, 10},
                      // One real-time tick per frame: 13 ticks for 0.1 s whatever the scale.
                      ClockCase{"Lerp01RealTime",
                                [](auto done) {
                                    return Executable::Lerp01RealTime(
                                        0.1f, [](float) {}, done);
                                },
                                13, 13},
                      ClockCase{"TimedDoWhile",
                                [](auto done) {
                                    // Actions run on frames 1 to 4, or 1 to 8 at half scale, and
                                    // completion has the following frame to itself.
                                    return Executable::DoWhile(
                                        1.0f, [] {}, done);
                                },
                                5, 9},
                      ClockCase{"DoTickDelay", [](auto done) { return Executable::DoTick(done, 1.0f); }, 6,
                                10}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no behaviour of its own and serves only as an owner to tie a handle to.
class ProbeComponent final : public Component {};

TEST_F(ExecutableTest, NextFixedAndRegularFrameSyncRunsInTheUpdateAfterTheFixedStep) {
    std::vector<std::string> log;
    auto fixed =
        rx::EveryFixedUpdate().Subscribe([&](int64_t f) { log.push_back("fixed" + std::to_string(f)); });
    // The action waits for two stages: first a fixed step, which comes in frame 2, then the
    // regular update of the next frame. It therefore runs once, in frame 3, and not again after
    // the fixed step in frame 4.
    Executable::NextFixedAndRegularFrameSync(
        [&] { log.push_back("action" + std::to_string(Time::FrameCount())); });
    Frames(1, 0.01f);  // no whole fixed step yet
    Frames(3, 0.01f);
    fixed->Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed2", "action3", "fixed4"}));
}

TEST_F(ExecutableTest, NextFixedAndRegularFrameSyncIsCancelledInEitherStage) {
    int runs = 0;
    auto before = Executable::NextFixedAndRegularFrameSync([&] { ++runs; });
    // Cancelled in the first stage, while it is still waiting for a fixed step.
    before->Dispose();
    Frames(3, 0.02f);
    EXPECT_EQ(runs, 0);

    // After the fixed step of frame 1, before the Update of frame 2.
    auto after = Executable::NextFixedAndRegularFrameSync([&] { ++runs; });
    auto watcher = rx::EveryFixedUpdate().Subscribe([&](int64_t) {
        // The watcher is called on every fixed step, and the check limits it to cancelling once.
        if (!after->IsDisposed()) after->Dispose();
    });
    Frames(3, 0.02f);
    watcher->Dispose();
    EXPECT_EQ(runs, 0);

    // Tied to an owner destroyed between the fixed step and the next Update.
    auto* go = GameObject::Create("owner");
    auto* owner = go->AddComponent<ProbeComponent>();
    // This overload takes an owner, and the pending action is cancelled when that owner is
    // destroyed.
    auto handle = Executable::NextFixedAndRegularFrameSync([&] { ++runs; }, *owner);
    // Destroyed in the fixed step that starts the second stage: it goes at the end of that frame.
    Ref<GameObject> target(go);
    // This runs on later fixed steps too, when the object is already gone. It asks the reference
    // each time because the raw pointer would dangle by then.
    auto destroyer = rx::EveryFixedUpdate().Subscribe([&](int64_t) { Object::Destroy(target.Get()); });
    Frames(3, 0.02f);
    destroyer->Dispose();
    EXPECT_EQ(runs, 0);
    // Nothing here disposes this handle directly, so it can only have been released along with its
    // owner.
    EXPECT_TRUE(handle->IsDisposed());
}

}  // namespace
