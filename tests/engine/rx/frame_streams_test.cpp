// Frame-loop streams: when they fire, on which clock, and how they treat a throwing observer.
#include "engine/rx/frame_streams.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::rx;

namespace {

// Drives the streams by running frames of a chosen length, so each expected time becomes an exact
// frame number. Subscriptions are made between frames or inside callbacks, and what they record is
// compared once the frames have run.
class FrameStreamsTest : public testsupport::EngineTest {
protected:
    // The frame (1-based) on which the callback first ran, or 0.
    int firedAt = 0;
    void MarkFired() {
        // Keeps the first frame only; later calls change nothing.
        if (!firedAt) firedAt = Time::FrameCount();
    }
};

TEST_F(FrameStreamsTest, EveryUpdateStartsOnTheNextFrameAndStopsWhenDisposed) {
    std::vector<int64_t> frames;
    auto handle = EveryUpdate().Subscribe([&](int64_t f) { frames.push_back(f); });
    EXPECT_TRUE(frames.empty());
    Frames(3);
    handle->Dispose();
    Frames(2);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(FrameStreamsTest, ASubscriptionMadeDuringThePassFirstRunsInTheNextPass) {
    std::vector<std::string> log;
    // The returned handle is dropped, and the subscription lives on regardless: only Take,
    // completion or an explicit Dispose ends it.
    EveryUpdate().Take(1).Subscribe([&](int64_t f) {
        log.push_back("outer" + std::to_string(f));
        EveryUpdate().Take(1).Subscribe([&](int64_t g) { log.push_back("inner" + std::to_string(g)); });
        NextFrame().Subscribe([&](int64_t g) { log.push_back("next" + std::to_string(g)); });
    });
    Frames(3);
    // The inner stream's first value is 2, so the value is the number of the frame and not a count
    // kept for each subscription.
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner2", "next2"}));
}

TEST_F(FrameStreamsTest, EveryFixedUpdateRunsOncePerFixedStep) {
    int steps = 0;
    EveryFixedUpdate().Subscribe([&](int64_t) { ++steps; });
    // The time left over after two steps is too short for a third.
    Frames(1, 0.05f);  // two whole fixed steps
    EXPECT_EQ(steps, 2);
}

TEST_F(FrameStreamsTest, ATimerDisposedBeforeItFiresNeverRuns) {
    bool ran = false;
    // Both callbacks set the same flag, so the test also fails if disposal were to trigger
    // completion. The timer is dropped after 0.06 of its 0.1 seconds.
    auto handle = Timer(0.1f).Subscribe([&](int64_t) { ran = true; }, [&] { ran = true; });
    Frames(3, 0.02f);
    handle->Dispose();
    Frames(10, 0.02f);
    EXPECT_FALSE(ran);
}

TEST_F(FrameStreamsTest, TimerFiresOnceThenCompletesOnTheFrameItIsDue) {
    std::vector<std::string> log;
    Timer(0.06f).Subscribe(
        [&](int64_t v) {
            log.push_back("next" + std::to_string(v) + "@" + std::to_string(Time::FrameCount()));
        },
        [&] { log.push_back("done@" + std::to_string(Time::FrameCount())); });
    Frames(5, 0.02f);
    // Three frames of 0.02 s reach 0.06 s. The single value is 0, and completion follows in the
    // same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"next0@3", "done@3"}));
}

struct ClockCase {
    const char* name;
    Scheduler scheduler;
    float timeScale;
    int expectedFrame;  // 0.1 s frames, a 1 s timer
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerClockTest : public FrameStreamsTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TimerClockTest, CountsOnItsOwnClock) {
    const auto& c = GetParam();
    // At half scale a 0.1 s frame adds 0.05 s of game time, so one second takes 20 frames. The
    // clock that ignores the scale still needs 10.
    Time::SetTimeScale(c.timeScale);
    Timer(1.0f, c.scheduler).Subscribe([&](int64_t) { MarkFired(); });
    // Thirty frames leave room for the slowest case, so a late timer reports its wrong frame
    // instead of 0.
    Frames(30, 0.1f);
    EXPECT_EQ(firedAt, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TimerClockTest,
    ::testing::Values(ClockCase{"GameTime", Scheduler::MainThread, 1.0f, 10},
                      ClockCase{"GameTimeHalved", Scheduler::MainThread, 0.5f, 20},
                      ClockCase{"RealTime", Scheduler::MainThreadIgnoreTimeScale, 1.0f, 10},
                      ClockCase{"RealTimeUnderHalfScale", Scheduler::MainThreadIgnoreTimeScale, 0.5f, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameStreamsTest, AnIntervalTicksAtMostOncePerFrameAndKeepsItsPhaseWhenOnTime) {
    std::vector<int> tickFrames;
    Interval(0.01f, Scheduler::MainThreadIgnoreTimeScale).Subscribe([&](int64_t) {
        tickFrames.push_back(Time::FrameCount());
    });
    Frames(3, 0.05f);  // five periods per frame
    // Periods missed within a long frame are dropped, not caught up: fifteen have passed, but
    // there are just three ticks.
    EXPECT_EQ(tickFrames, (std::vector<int>{1, 2, 3}));

    std::vector<int64_t> ticks;
    Interval(0.5f).Subscribe([&](int64_t t) { ticks.push_back(t); });
    Frames(20, 0.1f);  // 2 s: ticks at 0.5, 1.0, 1.5, 2.0
    // Each value is the running number of the tick, starting at 0.
    EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2, 3}));
}

TEST_F(FrameStreamsTest, GameTimersRunBeforeRealTimersWithinAFrame) {
    std::vector<std::string> log;
    // Both timers fall due in the second frame, and the real-time one is subscribed first. Its
    // place at the end of the log shows that the clock decides the order, not the subscription.
    Timer(0.1f, Scheduler::MainThreadIgnoreTimeScale).Subscribe([&](int64_t) { log.push_back("real"); });
    Timer(0.1f).Subscribe([&](int64_t) { log.push_back("game"); });
    EveryUpdate().Take(2).Subscribe([&](int64_t) { log.push_back("update"); });
    Frames(2, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "game", "real"}));
}

TEST_F(FrameStreamsTest, AThrowingObserverIsLoggedAndTheOthersAndTheFrameGoOn) {
    ExpectLoggedException("stream: observer failed");
    int others = 0;
    EveryUpdate().Subscribe([](int64_t) { throw std::runtime_error("observer failed"); });
    EveryUpdate().Subscribe([&](int64_t) { ++others; });
    Frames(2);
    EXPECT_EQ(others, 2);
    // Two entries for two frames: the observer that throws stays subscribed and is called again.
    EXPECT_EQ(Log().Count(LogType::Exception), 2);
    EXPECT_TRUE(Log().Contains(LogType::Exception, "observer failed"));
}

TEST_F(FrameStreamsTest, ShutdownWithLiveStreamsCallsNothing) {
    int calls = 0;
    // Both callbacks count, so shutdown may neither deliver a last value nor report completion.
    EveryUpdate().Subscribe([&](int64_t) { ++calls; }, [&] { ++calls; });
    Interval(1.0f).Subscribe([&](int64_t) { ++calls; }, [&] { ++calls; });
    engine.reset();
    EXPECT_EQ(calls, 0);
}

}  // namespace
