// Frame-loop waits: the frame they end on, their clocks, conditions, cancellation, streams as tasks.
#include "engine/tasks/waits.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/subject.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/to_task.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tasks;

namespace {

// Checks on which frame a wait ends, which clock it follows, and what cancellation leaves behind.
// A wait is a task that the frame loop settles: the tests start one, run frames of a known length,
// and compare the frame number at its end with one worked out from the delay. Tokens cut in from
// outside and end a wait inside Cancel, without a frame. The later tests check that an ended wait
// lets go of its token and condition, and that streams and scene loads turn into the same kind of
// task.
class WaitsTest : public testsupport::EngineTest {
protected:
    // Runs frames until the task ends; returns the frame it ended on, or 0.
    template <class T>
    int FrameOfCompletion(const Task<T>& t, int maxFrames, float dt = 0.02f) {
        // Completion is tested before each frame, so the loop stops on the frame that ended the
        // task. A task already finished at frame 0 also returns 0, the same as one that did not
        // end in time.
        for (int i = 0; i < maxFrames && !t.IsCompleted(); ++i) Frames(1, dt);
        return t.IsCompleted() ? Time::FrameCount() : 0;
    }
};

struct DelayCase {
    const char* name;
    float seconds;
    bool ignoreTimeScale;
    float timeScale;
    int expectedFrame;  // at 0.02 s per frame
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayTest : public WaitsTest, public ::testing::WithParamInterface<DelayCase> {};

Task<int> FrameAfterDelay(float seconds, bool ignoreTimeScale) {
    co_await Delay(seconds, ignoreTimeScale);
    co_return Time::FrameCount();
}

TEST_P(DelayTest, ResumesOnTheFrameItIsDue) {
    const auto& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    auto t = FrameAfterDelay(c.seconds, c.ignoreTimeScale);
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_EQ(FrameOfCompletion(t, 50), c.expectedFrame);
    EXPECT_EQ(t.GetResult(), c.expectedFrame);
}

// A delay ends on the first frame at or past its due time: 0.05 s falls between 0.04 and 0.06, so
// frame 3. At half scale a frame adds 0.01 s of game time, so 0.1 s takes 10 frames, or 5 on the
// unscaled clock. Zero still waits for frame 1.
INSTANTIATE_TEST_SUITE_P(Delays, DelayTest,
                         ::testing::Values(DelayCase{"Zero", 0.0f, false, 1.0f, 1},
                                           DelayCase{"BetweenFrames", 0.05f, false, 1.0f, 3},
                                           DelayCase{"OnAFrame", 0.06f, false, 1.0f, 3},
                                           DelayCase{"HalfTimeScale", 0.1f, false, 0.5f, 10},
                                           DelayCase{"RealTimeUnderHalfScale", 0.1f, true, 0.5f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitsTest, DelayMillisecondsCountsThousandths) {
    EXPECT_EQ(FrameOfCompletion(DelayMilliseconds(200), 50), 10);
}

Task<void> Journal(std::vector<std::string>& log) {
    co_await Yield();
    log.push_back("yield@" + std::to_string(Time::FrameCount()));
    co_await Yield();
    log.push_back("yield@" + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    log.push_back("next@" + std::to_string(Time::FrameCount()));
    co_await NextFixedStep();
    log.push_back(std::string("fixed@") + std::to_string(Time::FrameCount()) +
                  (Time::InFixedStep() ? " in step" : ""));
}

// Waits begun while the pass is running must not join it, or the two yields would both log frame
// 1. The fixed steps fall on frames 2 and 4; the last wait starts on frame 3, so it ends in the
// step of frame 4.
TEST_F(WaitsTest, AWaitStartedDuringThePassFirstEndsInTheNextPass) {
    std::vector<std::string> log;
    auto t = Journal(log);
    Frames(4, 0.01f);  // a fixed step every second frame
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(log, (std::vector<std::string>{"yield@1", "yield@2", "next@3", "fixed@4 in step"}));
}

TEST_F(WaitsTest, ConditionsAreFirstCheckedOnTheNextFrame) {
    int checks = 0;
    auto until = WaitUntil([&] { return ++checks >= 3; });
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(FrameOfCompletion(until, 10), 3);

    bool moving = true;
    auto whileMoving = WaitWhile([&] { return moving; });
    Frames(2);
    EXPECT_FALSE(whileMoving.IsCompleted());
    moving = false;
    Frames(1);
    EXPECT_TRUE(whileMoving.IsCompletedSuccessfully());

    // The condition's exception is stored in the task and does not escape from Frames.
    auto throwing = WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    Frames(1);
    EXPECT_TRUE(throwing.IsFaulted());
    EXPECT_THROW(throwing.GetResult(), std::runtime_error);
}

Task<std::string> DelayOrCancel(CancellationToken token) {
    try {
        co_await Delay(1.0f, token);
        co_return "finished";
    } catch (const OperationCanceled&) {
        co_return "canceled@" + std::to_string(Time::FrameCount());
    }
}

TEST_F(WaitsTest, CancellingResumesTheWaiterInsideCancel) {
    CancellationTokenSource source;
    auto t = DelayOrCancel(source.Token());
    Frames(2);
    // No frame runs after this, so canceled@2 can only have been recorded inside the call.
    source.Cancel();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.GetResult(), "canceled@2");
    source.Cancel();

    auto already = Delay(1.0f, source.Token());
    EXPECT_TRUE(already.IsCanceled());
}

TEST_F(WaitsTest, ALinkedTokenFollowsEitherParent) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinked(a.Token(), b.Token());
    int calls = 0;
    linked.Token().Register([&] { ++calls; });
    // Had this callback stayed registered, calls would read 101 after the cancel.
    auto unregistered = linked.Token().Register([&] { calls += 100; });
    unregistered->Dispose();
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());
    EXPECT_EQ(calls, 1);
    linked.Token().Register([&] { ++calls; });  // already cancelled: at once
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(linked.Token().ThrowIfCancellationRequested(), OperationCanceled);
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

// A callback may end what a later one belongs to (its owner gone before its turn): unregistered then, it
// must not run. A wait's record is such an owner; its callback holds a plain pointer to it.
TEST_F(WaitsTest, ACallbackUnregisteredDuringCancelDoesNotRun) {
    CancellationTokenSource source;
    std::vector<std::string> ran;
    // Declared ahead of the first callback, which captures it by reference, and filled in before
    // Cancel runs that callback.
    rx::DisposablePtr second;
    auto first = source.Token().Register([&] {
        ran.push_back("first");
        second->Dispose();
    });
    second = source.Token().Register([&] { ran.push_back("second"); });
    auto third = source.Token().Register([&] { ran.push_back("third"); });
    source.Cancel();
    // Disposing second midway through the walk must neither run it nor make the walk lose third.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    source.Token().Register([&] { ran.push_back("late"); });  // cancelled: at once
    EXPECT_EQ(ran.back(), "late");
}

// How the first wait of a token ends before a second wait takes its place in the runner.
struct EndCase {
    const char* name;
    bool cancelFirst;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}
class EndedWaitTest : public WaitsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndedWaitTest, AnEndedWaitForgetsItsTokenAndTheNextWaitKeepsItsOwnFrame) {
    CancellationTokenSource first, second;
    auto one = Delay(0.02f, first.Token());
    if (GetParam().cancelFirst) first.Cancel();
    Frames(2, 0.02f);  // the ended wait leaves the runner's list
    EXPECT_EQ(one.Status(), GetParam().cancelFirst ? TaskStatus::Canceled : TaskStatus::Succeeded);

    // Started at frame 2, 0.04 s, this is due at 0.10 s, which is frame 5.
    auto two = Delay(0.06f, second.Token());
    first.Cancel();  // a token whose wait has ended reaches nothing
    EXPECT_FALSE(two.IsCompleted());
    EXPECT_EQ(FrameOfCompletion(two, 10, 0.02f), 5);
    EXPECT_TRUE(two.IsCompletedSuccessfully());

    // The second token has already served a finished wait; cancelling it now must end the new one
    // and leave the first wait's status as it was.
    auto three = WaitWhile([] { return true; }, second.Token());
    Frames(1);
    second.Cancel();
    EXPECT_TRUE(three.IsCanceled());
    EXPECT_EQ(one.Status(), GetParam().cancelFirst ? TaskStatus::Canceled : TaskStatus::Succeeded);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndedWaitTest,
                         ::testing::Values(EndCase{"Completed", false}, EndCase{"Canceled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A condition is held (in place, or on the heap when large) until its wait ends, then released at once.
struct ConditionCase {
    const char* name;
    bool large;
    bool cancel;  // ended by its token, else by the condition
};
void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.name;
}
class ConditionTest : public WaitsTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TheConditionIsCheckedEachFrameAndReleasedWhenItsWaitEnds) {
    const auto& c = GetParam();
    // The use count serves as a probe: 2 while the wait holds the condition, 1 once it has let go.
    auto held = std::make_shared<int>(0);
    // Capturing 64 bytes makes the condition large; they are zero, so the sum it compares is
    // unchanged.
    std::array<char, 64> padding{};
    CancellationTokenSource source;
    Task<void> wait;
    if (c.large)
        wait = WaitUntil([held, padding] { return ++*held + padding[0] >= 3; }, source.Token());
    else
        wait = WaitUntil([held] { return ++*held >= 3; }, source.Token());
    EXPECT_EQ(held.use_count(), 2);
    if (c.cancel) {
        // Two checks leave the count one short of 3, so only the token can end the wait.
        Frames(2);
        source.Cancel();
        EXPECT_TRUE(wait.IsCanceled());
        EXPECT_EQ(*held, 2);
    } else {
        EXPECT_EQ(FrameOfCompletion(wait, 10), 3);
    }
    EXPECT_EQ(held.use_count(), 1);
    Frames(2);
    EXPECT_EQ(*held, c.cancel ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Conditions, ConditionTest,
                         ::testing::Values(ConditionCase{"SmallHolds", false, false},
                                           ConditionCase{"SmallCanceled", false, true},
                                           ConditionCase{"LargeHolds", true, false},
                                           ConditionCase{"LargeCanceled", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitsTest, AnEmptyConditionFaultsItsWait) {
    // An empty std::function throws bad_function_call when called, and that ends the wait as
    // faulted like any throwing condition.
    auto wait = WaitUntil(std::function<bool()>());
    Frames(1);
    EXPECT_TRUE(wait.IsFaulted());
    EXPECT_THROW(wait.GetResult(), std::bad_function_call);
}

TEST_F(WaitsTest, StreamsBecomeTasks) {
    rx::Subject<int> subject;
    // Both subscribe before the first value, since a subject does not replay earlier ones. The
    // first task settles on 1; the other keeps the latest value and settles on completion, with 2.
    auto first = FirstAsync<int>(subject);
    auto last = ToTask<int>(subject);
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(first.GetResult(), 1);
    EXPECT_FALSE(last.IsCompleted());
    subject.OnCompleted();
    EXPECT_EQ(last.GetResult(), 2);

    rx::Subject<int> empty;
    auto none = FirstAsync<int>(empty);
    empty.OnCompleted();
    EXPECT_TRUE(none.IsFaulted());
    EXPECT_THROW(none.GetResult(), std::runtime_error);

    CancellationTokenSource source;
    rx::Subject<int> silent;
    auto canceled = FirstAsync<int>(silent, source.Token());
    source.Cancel();
    EXPECT_TRUE(canceled.IsCanceled());
    // Cancelling must also drop the subscription, or the subject would keep an observer for a task
    // that has ended.
    EXPECT_FALSE(silent.HasObservers());

    auto timer = ToTask(rx::Timer(0.05f));
    // No frame has run in this test yet, so 0.05 s is due on frame 3.
    EXPECT_EQ(FrameOfCompletion(timer, 10), 3);
}

TEST_F(WaitsTest, ASceneLoadCanBeAwaited) {
    engine->Scenes().Register("Next", [](Scene&) {});
    auto op = engine->Scenes().LoadScene("Next");
    auto t = ToTask(op);
    EXPECT_FALSE(t.IsCompleted());
    Frames(1);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    // An operation that is already done gives a finished task at once.
    EXPECT_TRUE(ToTask(op).IsCompleted());
}

}  // namespace
