// Frame-loop waits, all registered with the task runner.
#include "engine/tasks/waits.h"

#include "engine/tasks/completion_source.h"
#include "engine/tasks/task_runner.h"

namespace engine::tasks {

namespace {
using Kind = TaskRunner::Kind;

// Needs a current engine. The runner reads seconds and ignoreTimeScale for Delay alone and calls
// the condition for Until and While alone, so other kinds leave the defaults.
Task<void> Wait(Kind kind, const CancellationToken& token, double seconds = 0, bool ignoreTimeScale = false,
                WaitCondition condition = {}) {
    TaskRunner::WaitRequest request;
    request.kind = kind;
    request.seconds = seconds;
    request.ignoreTimeScale = ignoreTimeScale;
    request.condition = std::move(condition);
    return Engine::Current().Service<TaskRunner>().Wait(std::move(request), token);
}
}  // namespace

Task<void> Delay(float seconds, bool ignoreTimeScale, CancellationToken token) {
    // Zero or negative seconds are due already, so the wait ends in the runner's next update pass.
    return Wait(Kind::Delay, token, seconds, ignoreTimeScale);
}

Task<void> Delay(float seconds, CancellationToken token) {
    // The explicit false picks the three-argument overload; without it this would call itself.
    return Delay(seconds, false, token);
}

Task<void> DelayMilliseconds(int milliseconds, bool ignoreTimeScale, CancellationToken token) {
    // Dividing by 1000.0 keeps the fraction: 1500 gives 1.5, where integer division would give 1.
    return Wait(Kind::Delay, token, milliseconds / 1000.0, ignoreTimeScale);
}

Task<void> NextFrame(CancellationToken token) {
    return Wait(Kind::NextFrame, token);
}
Task<void> NextFixedStep(CancellationToken token) {
    return Wait(Kind::FixedStep, token);
}
Task<void> Yield(CancellationToken token) {
    return Wait(Kind::Yield, token);
}

Task<void> detail::WaitOn(WaitCondition condition, bool until, const CancellationToken& token) {
    return Wait(until ? Kind::Until : Kind::While, token, 0, false, std::move(condition));
}

Task<void> ToTask(const std::shared_ptr<AsyncOperation>& operation, CancellationToken token) {
    // Checked first, so a cancelled token wins even over a finished or null operation.
    if (token.IsCancellationRequested()) return FromCanceled();
    if (!operation || operation->IsDone()) return CompletedTask();
    CompletionSource<void> source;
    // The operation's event keeps only the source, never the operation itself.
    operation->Completed.Add([source] { source.TrySetResult(); });
    // Cancelling ends only the task, not the operation; whichever of the two callbacks comes
    // second finds the task already ended.
    if (token.CanBeCanceled()) {
        auto registration = token.Register([source] { source.TrySetCanceled(); });
        // However the task ends, its callback leaves the token, so a long-lived token doesn't pile
        // up finished waits.
        source.Task().State()->OnCompleted([registration] { registration->Dispose(); });
    }
    return source.Task();
}

}  // namespace engine::tasks
