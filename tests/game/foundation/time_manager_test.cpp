// Slow motion: immediate and smooth periods on real time, replacement, normalising and argument checks.
#include "game/foundation/time_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;
using game::foundation::TimeManager;

namespace {

// Checks how TimeManager changes the global time scale and gives it back. The fixture's
// constructor hooks the manager's three events, so the order and number of notifications are
// recorded beside the scale itself. A test starts a slow period, advances frames by a fixed step
// and compares the scale, the current state and the two recorded lists. Frame counts are chosen
// just short of an end and then exactly on it, so a period that ends one tick early or late fails.
class TimeManagerTest : public testsupport::EngineTest {
protected:
    TimeManagerTest() {
        auto& tm = TimeManager::Instance();
        tm.TimeChanged += [this](std::shared_ptr<TimeManager::TimeState>) { events.push_back("changed"); };
        tm.TimeNormolized += [this] { events.push_back("normal"); };
        tm.TimeScaleChanged += [this](float s) { scales.push_back(s); };
    }
    std::vector<std::string> events;
    std::vector<float> scales;
};

TEST_F(TimeManagerTest, ImmediateSlowHoldsForItsDurationOfRealTime) {
    TimeManager::Slow(0.15f, 1.0f, 0.0f);
    // With a zero transition the target scale is in force before any frame has run.
    EXPECT_EQ(Time::TimeScale(), 0.15f);
    EXPECT_TRUE(TimeManager::IsInSlow());
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
    // 9 x 0.1 s = 0.9 s, one tick short of the one-second duration.
    Frames(9, 0.1f);
    EXPECT_EQ(Time::TimeScale(), 0.15f);
    Frames(1, 0.1f);  // 1 s of real time
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(TimeManager::IsInSlow());
    EXPECT_EQ(TimeManager::CurrentState(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "normal"}));
    EXPECT_EQ(scales, (std::vector<float>{0.15f, 1.0f}));
}

TEST_F(TimeManagerTest, SmoothSlowStepsEveryTickAndEndsAfterTransitionPlusDuration) {
    TimeManager::Slow(0.15f, 1.0f, 0.1f);
    auto state = TimeManager::CurrentState();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->IsTransitionCompleted());
    EXPECT_FALSE(TimeManager::IsInSlow());  // the first tick has not come yet
    std::vector<float> perTick;
    // The first tick only yields progress 0, so the 0.1 s transition needs more than ten ticks of
    // 0.01 s. Index 11 is merely close to the target, and index 12 must equal it exactly.
    for (int tick = 1; tick <= 13; ++tick) {
        Frames(1, 0.01f);
        perTick.push_back(Time::TimeScale());
    }
    EXPECT_EQ(perTick[0], 1.0f);  // progress 0
    // The small slack lets two equal neighbours pass, as when the final value repeats, while a
    // real rise still fails.
    for (size_t i = 1; i < perTick.size(); ++i) EXPECT_LT(perTick[i], perTick[i - 1] + 1e-7f) << i;
    EXPECT_NEAR(perTick[11], 0.15f, 1e-6f);
    EXPECT_EQ(perTick[12], 0.15f);
    EXPECT_TRUE(state->IsTransitionCompleted());
    EXPECT_EQ(scales.back(), 0.15f);
    // The sound pitch sees every step: twelve, then the final value repeated and the exact target.
    EXPECT_EQ(scales.size(), 14u);

    // 13 + 96 ticks make 1.09 s. The end is due at 0.1 s transition + 1 s duration = 1.1 s, which
    // is tick 110.
    Frames(96, 0.01f);  // 1.09 s after the call
    EXPECT_EQ(Time::TimeScale(), 0.15f);
    Frames(1, 0.01f);  // 1.1 s: back to normal at once
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "normal"}));
    EXPECT_TRUE(state->IsDisposed());
}

TEST_F(TimeManagerTest, TimerPublishesThePassedRealTime) {
    TimeManager::Slow(0.5f, 0.2f);
    std::vector<float> passed;
    // Subscribing delivers the current 0 at once, so three frames give three values: that one plus
    // two changes.
    TimeManager::CurrentState()->Timer().Subscribe([&](float t) { passed.push_back(t); });
    Frames(3, 0.01f);
    ASSERT_EQ(passed.size(), 3u);
    EXPECT_EQ(passed[0], 0.0f);  // the first tick's progress 0 changes nothing
    EXPECT_NEAR(passed[1], 0.01f, 1e-6f);
    EXPECT_NEAR(passed[2], 0.02f, 1e-6f);
}

TEST_F(TimeManagerTest, ASecondSlowReplacesTheFirstEvenBeforeItsFirstStep) {
    TimeManager::Slow(0.5f, 1.0f, 0.5f);  // the scale still reads 1 until the first tick
    auto first = TimeManager::CurrentState();
    // Called without a transition length, the slow applies at once, which is why the scale reads
    // 0.2 with no frame in between.
    TimeManager::Slow(0.2f, 0.5f);
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(Time::TimeScale(), 0.2f);
    Frames(30, 0.01f);
    EXPECT_EQ(Time::TimeScale(), 0.2f);  // the first transition no longer moves it
    Frames(20, 0.01f);                   // 0.5 s: the second period ends
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // 150 ticks have now passed, 1.5 s, which is when the first period (0.5 s + 1 s) would have
    // ended. A leftover end would add a second "normal".
    Frames(100, 0.01f);  // and the first one's end never comes
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed", "normal"}));
}

TEST_F(TimeManagerTest, ASmoothSlowDuringSlowStartsFromTheCurrentScale) {
    TimeManager::Slow(0.5f, 1.0f);
    TimeManager::Slow(0.1f, 1.0f, 0.1f);
    // Progress 0 shows the starting value: 0.5 from the running slow, not 1.
    Frames(1, 0.01f);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    Frames(12, 0.01f);
    EXPECT_EQ(Time::TimeScale(), 0.1f);
}

TEST_F(TimeManagerTest, NormolizeEndsAnyPeriodOnceAndDisposingTwiceDoesNothingMore) {
    TimeManager::Slow(0.3f, 5.0f);
    auto state = TimeManager::CurrentState();
    TimeManager::Normolize();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(state->IsDisposed());
    // Neither flag value may raise the event again once the state is disposed.
    state->Dispose(false);
    state->Dispose(true);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "normal"}));
    // Ten seconds outlast the cancelled five-second period, so an end still scheduled would show
    // up as a third event.
    Frames(10, 1.0f);
    EXPECT_EQ(events.size(), 2u);

    TimeManager::Slow(0.3f, 5.0f);
    // Disposing the active state directly has the same visible result as Normolize.
    TimeManager::CurrentState()->Dispose(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "normal", "changed", "normal"}));
}

TEST_F(TimeManagerTest, PermanentStateHasNoEndOfItsOwn) {
    auto state = TimeManager::TimeState::Permanent(0.4f);
    EXPECT_TRUE(state->IsPermanent());
    EXPECT_EQ(Time::TimeScale(), 0.4f);
    // About 3.3 s pass with no change, and only Dispose brings the scale back.
    Frames(10, 1.0f / 3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.4f);
    state->Dispose(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

struct BadSlow {
    float target, duration;
    const char* message;
};

TEST_F(TimeManagerTest, ArgumentsOutOfRangeThrowBeforeAnythingChanges) {
    // The last row breaks both limits and expects the scale message, which fixes the order of the
    // checks: target first, then duration.
    const BadSlow bad[] = {
        {0.005f, 1.0f, "Wrong targetTimeScale: 0.005. It must be in range 0.01 to 0.99"},
        {1.0f, 1.0f, "Wrong targetTimeScale: 1. It must be in range 0.01 to 0.99"},
        {0.5f, 0.05f, "Wrong slowDuration: 0.05. it should be at least 0.1"},
        {0.005f, 0.05f, "Wrong targetTimeScale: 0.005. It must be in range 0.01 to 0.99"},
    };
    for (const auto& b : bad) {
        try {
            TimeManager::Slow(b.target, b.duration);
            // Reached only if Slow did not throw, which would otherwise go unnoticed.
            ADD_FAILURE() << b.message;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The limits themselves are accepted: 0.01 and 0.99 for the scale, 0.1 for the duration.
    EXPECT_NO_THROW(TimeManager::Slow(0.01f, 0.1f));
    EXPECT_NO_THROW(TimeManager::Slow(0.99f, 0.1f));
}

}  // namespace
