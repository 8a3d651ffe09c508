// Processes over a routine, a tween and a stream: status streams, tasks, disposal, awaiting.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/tasks/step_sequence.h"
#include "engine/tasks/task.h"
#include "engine/tween/tweens.h"
#include "game/foundation/processes/process_awaitor.h"
#include "game/foundation/processes/process_creation_extensions.h"
#include "game/foundation/processes/tween_based_process.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game::foundation;
using engine::tasks::StepRoutine;

namespace {

// Takes processes made from routines, tweens and streams through their lives and checks the
// statuses they pass through. Most tests build a process with ToProcess, watch its status stream
// through a Recorder or take its task, then run frames, end the source or dispose the process, and
// compare the outcome in both views. The last tests use TweenBasedProcess and a hand-written
// process, with AwaitProcess as a coroutine that shows whether co_await came back. Routines and
// tweens need frames to advance, while a stream ends its process within the call that ends the
// stream.
class ProcessesTest : public testsupport::EngineTest {
protected:
    float value = 0;
    // Getter and setter capture the fixture, so tweens made in one test share the same value
    // field.
    tween::Tween MakeTween(float seconds) {
        return tween::Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, seconds);
    }
};

struct Recorder {
    std::vector<ProcessStatus> seen;
    bool ended = false;
    // Both callbacks capture this, so a Recorder must stay where it was built while the process
    // can still publish. A new subscriber gets the current status first, which is why seen starts
    // with Running or Created although the process was made earlier.
    explicit Recorder(SimpleProcessBase& process) {
        process.Subscribe([this](const ProcessStatus& s) { seen.push_back(s); }, [this] { ended = true; });
    }
};

// A null yield waits one frame. The first step runs when the process is made, so WaitFrames(2)
// yields at creation and on frame 1, and ends on frame 2.
StepRoutine WaitFrames(int count) {
    for (int i = 0; i < count; ++i) co_yield nullptr;
}

StepRoutine FailsAfterAFrame() {
    // Yielding first makes the error come out of the frame loop, not out of ToProcess.
    co_yield nullptr;
    throw std::runtime_error("routine broke");
}

TEST_F(ProcessesTest, ARoutineProcessRunsAtOnceAndCompletesWithItsRoutine) {
    auto process = ProcessCreationExtensions::ToProcess(WaitFrames(2));
    Recorder rec(*process);
    // Taken while the routine still runs, so the checks below show that a task handed out early
    // gets the later result.
    auto task = process->GetTask();
    EXPECT_EQ(process->Status(), ProcessStatus::Running);
    Frames(1);
    EXPECT_FALSE(task.IsCompleted());
    Frames(1);
    EXPECT_EQ(process->Status(), ProcessStatus::Completed);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(rec.seen, (std::vector<ProcessStatus>{ProcessStatus::Running, ProcessStatus::Completed}));

    process->Dispose();  // a completed process stays completed; its stream ends
    EXPECT_EQ(process->Status(), ProcessStatus::Completed);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(rec.ended);
}

TEST_F(ProcessesTest, AThrowingRoutineFailsTheProcessAndItsTaskWithTheError) {
    auto process = ProcessCreationExtensions::ToProcess(FailsAfterAFrame());
    auto task = process->GetTask();
    Frames(1);
    EXPECT_EQ(process->Status(), ProcessStatus::Failed);
    ASSERT_TRUE(task.IsFaulted());
    // GetResult rethrows the stored error. Catching the exact type and comparing its text shows
    // that the original exception came through the process unchanged.
    try {
        task.GetResult();
        FAIL() << "the task must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "routine broke");
    }
    // Disposing after a failure must not turn Failed into Canceled.
    process->Dispose();
    EXPECT_EQ(process->Status(), ProcessStatus::Failed);
}

TEST_F(ProcessesTest, DisposingARunningRoutineProcessCancelsItAndStopsTheRoutine) {
    int steps = 0;
    // The counter goes in as a parameter because the lambda is a temporary that is gone after this
    // statement. Parameters are copied into the coroutine's own frame, but a capture would stay in
    // the dead lambda and dangle on the next step.
    auto process = ProcessCreationExtensions::ToProcess([](int* s) -> StepRoutine {
        for (;;) {
            ++*s;
            co_yield nullptr;
        }
    }(&steps));
    Recorder rec(*process);
    auto task = process->GetTask();
    Frames(2);
    process->Dispose();
    EXPECT_EQ(process->Status(), ProcessStatus::Canceled);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(rec.seen, (std::vector<ProcessStatus>{ProcessStatus::Running, ProcessStatus::Canceled}));
    EXPECT_TRUE(rec.ended);
    // Saved after Dispose, so the check does not depend on how many steps ran before, just on none
    // following.
    const int stepsAtDispose = steps;
    Frames(3);
    EXPECT_EQ(steps, stepsAtDispose);
    process->Dispose();  // twice is harmless
    EXPECT_EQ(process->Status(), ProcessStatus::Canceled);
}

TEST_F(ProcessesTest, ATweenProcessIsCreatedUntilItsTweenPlaysAndCompletesWithIt) {
    auto tween = MakeTween(0.1f);
    // Paused before it has moved, so the process has nothing running to report and starts as
    // Created.
    tween.Pause();
    auto process = ProcessCreationExtensions::ToProcess(tween);
    Recorder rec(*process);
    Frames(3);
    EXPECT_EQ(process->Status(), ProcessStatus::Created);
    tween.Play();
    Frames(1);  // a tween that never moved starts playing at its first step
    EXPECT_EQ(process->Status(), ProcessStatus::Running);
    // A frame is 1/60 s, so the 0.1 s tween needs about 6 frames; 10 leave a margin.
    Frames(10);
    EXPECT_EQ(process->Status(), ProcessStatus::Completed);
    EXPECT_TRUE(process->GetTask().IsCompletedSuccessfully());
    EXPECT_EQ(rec.seen, (std::vector<ProcessStatus>{ProcessStatus::Created, ProcessStatus::Running,
                                                    ProcessStatus::Completed}));

    // A new tween plays without being told to, so this process skips Created and starts as
    // Running.
    auto playing = ProcessCreationExtensions::ToProcess(MakeTween(0.1f));
    EXPECT_EQ(playing->Status(), ProcessStatus::Running);
    auto finished = MakeTween(0.1f);
    finished.Complete();
    EXPECT_EQ(ProcessCreationExtensions::ToProcess(finished)->Status(), ProcessStatus::Completed)
        << "a process over a finished tween does not wait for ever";
}

TEST_F(ProcessesTest, DisposingATweenProcessKillsTheTweenWhereItIs) {
    auto tween = MakeTween(1.0f);
    auto process = ProcessCreationExtensions::ToProcess(tween);
    auto task = process->GetTask();
    Frames(10);
    process->Dispose();
    // Ten frames are about a sixth of the 1 s tween, so value is strictly between its ends here.
    const float at = value;
    EXPECT_GT(at, 0.0f);
    EXPECT_LT(at, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(process->Status(), ProcessStatus::Canceled);
    EXPECT_TRUE(task.IsCanceled());
    // Sixty more frames would have finished the tween. An unchanged value shows it was stopped in
    // place and not jumped to its end.
    Frames(60);
    EXPECT_EQ(value, at);
}

TEST_F(ProcessesTest, AStreamProcessEndsWithItsStream) {
    rx::Subject<int> completing, failing, ended;
    auto a = ProcessCreationExtensions::ToProcess(completing);
    auto b = ProcessCreationExtensions::ToProcess(failing);
    EXPECT_EQ(a->Status(), ProcessStatus::Running);
    completing.OnNext(1);  // values are ignored
    EXPECT_EQ(a->Status(), ProcessStatus::Running);
    completing.OnCompleted();
    EXPECT_EQ(a->Status(), ProcessStatus::Completed);
    EXPECT_TRUE(a->GetTask().IsCompletedSuccessfully());
    failing.OnError(std::make_exception_ptr(std::runtime_error("stream broke")));
    EXPECT_EQ(b->Status(), ProcessStatus::Failed);
    EXPECT_THROW(b->GetTask().GetResult(), std::runtime_error);

    // A stream that has already ended leaves its process ended, not running.
    ended.OnCompleted();
    EXPECT_EQ(ProcessCreationExtensions::ToProcess(ended)->Status(), ProcessStatus::Completed);

    rx::Subject<int> open;
    auto c = ProcessCreationExtensions::ToProcess(open);
    c->Dispose();
    // Dispose drops the subscription to the source, so the later OnCompleted has nobody to reach.
    EXPECT_FALSE(open.HasObservers());
    EXPECT_EQ(c->Status(), ProcessStatus::Canceled);
    open.OnCompleted();
    EXPECT_EQ(c->Status(), ProcessStatus::Canceled) << "a disposed process publishes nothing more";
}

// The coroutine keeps both references across its suspension, so the process and the flag must
// outlive the wait. The flag is set after co_await and so stays false while the process is
// pending.
tasks::Task<void> AwaitProcess(IProcess& process, bool& resumed) {
    co_await process;
    resumed = true;
}

TEST_F(ProcessesTest, ATweenBasedProcessOnlyCompletesAndItsAwaiterResumesThen) {
    TweenBasedProcess process(MakeTween(0.1f));
    EXPECT_EQ(process.Status(), ProcessStatus::Running);
    EXPECT_FALSE(process.CanBePaused());
    EXPECT_FALSE(process.CanBeCanceled());
    std::vector<ProcessStatus> raised;
    process.StatusChanged().Add([&](ProcessStatus s) { raised.push_back(s); });
    // None of these calls has an effect here: the list of raised statuses below holds nothing but
    // the final Completed.
    process.Run();
    process.Run(42);
    process.Pause();
    process.Cancel();
    // Starts at 7 to show that the output is overwritten with 0 even though the call reports no
    // arguments.
    int args = 7;
    EXPECT_FALSE(process.HasStartUpArgs(args));
    EXPECT_EQ(args, 0);

    bool resumed = false;
    auto wait = AwaitProcess(process, resumed);
    // Three frames are 0.05 s, half of the tween; the ten after that take it past its end.
    Frames(3);
    EXPECT_FALSE(resumed);
    Frames(10);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(process.Status(), ProcessStatus::Completed);
    // Unlike the status stream, this event does not repeat the current status to a new handler, so
    // Running is missing.
    EXPECT_EQ(raised, (std::vector<ProcessStatus>{ProcessStatus::Completed}));

    bool again = false;
    auto late = AwaitProcess(process, again);
    EXPECT_TRUE(again) << "awaiting a completed process continues at once";
}

TEST_F(ProcessesTest, AwaitingATweenBasedProcessWhoseTweenIsKilledNeverResumes) {
    auto tween = MakeTween(0.5f);
    TweenBasedProcess process(tween);
    bool resumed = false;
    auto wait = AwaitProcess(process, resumed);
    Frames(5);
    // Killing is not completing: the awaiter gets no signal, and its task stays pending instead of
    // failing or being canceled.
    tween.Kill();
    Frames(60);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(wait.IsCompleted());

    TweenBasedProcess disposed(MakeTween(0.1f));
    bool disposedResumed = false;
    auto second = AwaitProcess(disposed, disposedResumed);
    // Disposed before the 0.1 s are over. The status stays at its last value, Running, and the
    // awaiter is not released.
    disposed.Dispose();
    Frames(20);
    EXPECT_FALSE(disposedResumed);
    EXPECT_EQ(disposed.Status(), ProcessStatus::Running);
}

// A process that can fail, to see the awaiter's warning.
class FailingProcess final : public IProcess {
public:
    ProcessStatus status = ProcessStatus::Running;
    engine::Event<ProcessStatus> changed;
    ProcessStatus Status() const override { return status; }
    bool CanBePaused() const override { return false; }
    bool CanBeCanceled() const override { return true; }
    engine::Event<ProcessStatus>& StatusChanged() override { return changed; }
    void Run() override {}
    void Pause() override {}
    void Continue() override {}
    void Cancel() override {
        // The status is stored before the event goes out, so a handler that reads Status() already
        // sees Canceled.
        status = ProcessStatus::Canceled;
        changed.Invoke(status);
    }
    std::string ToString() const override { return "failing"; }

protected:
    void RunWithArgs(std::any) override {}
    bool StartUpArgs(std::any&) const override { return false; }
};

TEST_F(ProcessesTest, AnAwaitedProcessThatIsCanceledLogsAWarningAndDoesNotResume) {
    FailingProcess process;
    bool resumed = false;
    auto wait = AwaitProcess(process, resumed);
    // No frame runs after this, so the warning must be logged inside the Cancel call itself.
    process.Cancel();
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(Log().Contains(LogType::Warning, "Process:<<failing>> has status: Canceled"));
    // The awaiter has removed its handler from the event, although it did not resume.
    EXPECT_EQ(process.changed.Count(), 0u);
}

}  // namespace
