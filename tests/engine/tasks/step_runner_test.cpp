// Step sequences on the frame loop: one step a frame, nesting without lost frames, faults, cancellation.
#include "engine/tasks/step_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/rx/frame_streams.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/step_sequence.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::tasks;

namespace {

// Drives step sequences through RunSteps and checks on which frame their steps run and how the
// resulting task ends. RunSteps takes the first step inside the call, then the runner takes one
// more per frame; a yielded null waits for the next frame, and a yielded sequence is run to its
// end before the outer one goes on. A throwing step faults the task and a cancelled token cancels
// it. Routines report through the fixture's log, stamped with frame numbers, or through counters
// passed by pointer.
class StepRunnerTest : public testsupport::EngineTest {
public:
    std::vector<std::string> log;
};

// With frames = 2, started at frame 0, it yields at frames 0 and 1 and logs its end at frame 2;
// with 0 it starts and ends in a single step. The name is taken by value because the body may
// first run after the caller's temporary string is gone.
StepRoutine Waits(StepRunnerTest& t, std::string name, int frames) {
    t.log.push_back(name + " start@" + std::to_string(Time::FrameCount()));
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    t.log.push_back(name + " end@" + std::to_string(Time::FrameCount()));
}

StepRoutine Outer(StepRunnerTest& t) {
    t.log.push_back("outer start@" + std::to_string(Time::FrameCount()));
    StepSequencePtr inner = Waits(t, "inner", 2);
    co_yield inner;
    t.log.push_back("outer after inner@" + std::to_string(Time::FrameCount()));
    StepSequencePtr empty = Waits(t, "empty", 0);
    co_yield empty;
    t.log.push_back("outer end@" + std::to_string(Time::FrameCount()));
}

TEST_F(StepRunnerTest, RoutinesAreLazyAndAdvanceOnceInTheCallThenOncePerFrame) {
    StepSequencePtr routine = Waits(*this, "r", 2);
    EXPECT_TRUE(log.empty()) << "nothing runs before the first step";
    Task<void> run = RunSteps(routine);
    EXPECT_EQ(log, (std::vector<std::string>{"r start@0"}));
    Frames(1);
    EXPECT_FALSE(run.IsCompleted());
    Frames(1);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(log.back(), "r end@2");
    EXPECT_EQ(StepRunner::Current().RunningCount(), 0u);
}

TEST_F(StepRunnerTest, AYieldedSequenceRunsToItsEndAndTheOuterGoesOnInTheSameFrame) {
    Task<void> run = RunSteps(Outer(*this));
    // Two frames are enough; the third would show up as an @3 entry if a nested sequence cost a
    // frame of its own.
    Frames(3);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(
        log, (std::vector<std::string>{"outer start@0", "inner start@0", "inner end@2", "outer after inner@2",
                                       "empty start@2", "empty end@2", "outer end@2"}));
}

TEST_F(StepRunnerTest, ARunStartedDuringAFrameTakesItsSecondStepOnTheNextFrame) {
    // Started from an every-frame stream, which runs before the runner's pass in the same Update.
    Task<void> run;
    auto starter = rx::EveryUpdate().Take(1).Subscribe(
        [this, &run](const int64_t&) { run = RunSteps(Waits(*this, "late", 1)); });
    Frames(1);
    // The runner's pass in frame 1 must skip the new run, or its end would already be logged as
    // late end@1.
    EXPECT_EQ(log, (std::vector<std::string>{"late start@1"}));
    Frames(1);
    EXPECT_EQ(log.back(), "late end@2");
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}

StepRoutine Throws(int afterFrames) {
    for (int i = 0; i < afterFrames; ++i) co_yield nullptr;
    throw std::runtime_error("broken step");
}

TEST_F(StepRunnerTest, AThrowingStepFaultsTheTaskWithItsErrorAlsoFromANestedSequence) {
    Task<void> direct = RunSteps(Throws(0));
    EXPECT_TRUE(direct.IsFaulted());
    EXPECT_THROW(direct.GetResult(), std::runtime_error);

    // The inner sequence is a parameter, not a capture: parameters are kept in the coroutine
    // frame, while captures would die with the temporary lambda.
    StepSequencePtr nested = [](StepSequencePtr inner) -> StepRoutine { co_yield inner; }(Throws(1));
    Task<void> run = RunSteps(nested);
    EXPECT_FALSE(run.IsCompleted());
    Frames(1);
    ASSERT_TRUE(run.IsFaulted());
    try {
        run.GetResult();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "broken step");
    }
    EXPECT_EQ(StepRunner::Current().RunningCount(), 0u);
}

TEST_F(StepRunnerTest, CancellingStopsTheRoutineAtOnceAndReleasesItsLocals) {
    struct Tracker {
        bool* destroyed;
        ~Tracker() { *destroyed = true; }
    };
    bool destroyed = false;
    int steps = 0;
    CancellationTokenSource source;
    Task<void> run = RunSteps(
        [](bool* d, int* s) -> StepRoutine {
            Tracker tracker{d};
            for (;;) {
                ++*s;
                co_yield nullptr;
            }
        }(&destroyed, &steps),
        source.Token());
    Frames(2);
    EXPECT_EQ(steps, 3);
    source.Cancel();
    EXPECT_TRUE(run.IsCanceled());
    // The routine's frame is destroyed within Cancel, with no further frame needed.
    EXPECT_TRUE(destroyed);
    Frames(2);
    EXPECT_EQ(steps, 3);

    CancellationTokenSource already;
    already.Cancel();
    int ran = 0;
    Task<void> none = RunSteps(
        [](int* r) -> StepRoutine {
            ++*r;
            co_return;
        }(&ran),
        already.Token());
    // A token cancelled beforehand stops even the step that RunSteps would take in the call.
    EXPECT_TRUE(none.IsCanceled());
    EXPECT_EQ(ran, 0);
}

TEST_F(StepRunnerTest, AStepMayCancelItsOwnRun) {
    CancellationTokenSource source;
    int after = 0;
    Task<void> run = RunSteps(
        [](CancellationTokenSource s, int* a) -> StepRoutine {
            co_yield nullptr;
            s.Cancel();
            ++*a;  // the step finishes; the routine is released after it
            co_yield nullptr;
            ++*a;
        }(source, &after),
        source.Token());
    Frames(1);
    EXPECT_TRUE(run.IsCanceled());
    // Frame 1 resumes after the first yield, cancels and still reaches the first increment; the
    // second would need another step.
    EXPECT_EQ(after, 1);
    Frames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(StepRunnerTest, ASequenceThatYieldsItselfFaults) {
    struct SelfYielding final : IStepSequence {
        // Weak, because a shared pointer to itself would keep the object alive for good.
        std::weak_ptr<IStepSequence> self;
        bool MoveNext() override { return true; }
        StepSequencePtr Current() const override { return self.lock(); }
        void Reset() override {}
    };
    auto loop = std::make_shared<SelfYielding>();
    loop->self = loop;
    Task<void> run = RunSteps(loop);
    // MoveNext never ends and Current returns the same object, so following it would nest without
    // limit; the run faults inside the call instead.
    EXPECT_TRUE(run.IsFaulted());
    EXPECT_THROW(run.GetResult(), std::logic_error);
}

TEST_F(StepRunnerTest, RoutinesCannotBeResetAndANullSequenceIsRefused) {
    StepSequencePtr routine = Waits(*this, "r", 1);
    EXPECT_THROW(routine->Reset(), std::logic_error);
    EXPECT_THROW(RunSteps(nullptr).Forget(), std::invalid_argument);
}

}  // namespace
