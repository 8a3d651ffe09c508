// Following a step-sequence run with a process status.
#include "game/foundation/processes/enumerator_process.h"

#include <utility>

#include "engine/tasks/step_runner.h"

namespace game::foundation {

EnumeratorProcess::EnumeratorProcess(engine::tasks::StepSequencePtr enumerator)
    : _enumerator(std::move(enumerator)) {
    SetAsRuning();
    auto run = engine::tasks::RunSteps(_enumerator, _cancellation.Token());
    std::weak_ptr<detail::ProcessCore> weakCore = WeakCore();
    // Held weakly: the run's state owns this continuation.
    std::weak_ptr<engine::tasks::detail::TaskState<void>> weakRun = run.State();
    run.State()->OnCompleted([weakCore, weakRun] {
        auto state = weakRun.lock();
        if (!state) return;
        auto core = weakCore.lock();
        switch (state->Status()) {
            case engine::tasks::TaskStatus::Succeeded:
                if (core) core->Complete();
                break;
            case engine::tasks::TaskStatus::Faulted:
                state->MarkObserved();  // handed on to the process's own task
                if (core) core->Fail(state->Error());
                break;
            default:  // canceled by Dispose, which sets the status itself
                break;
        }
    });
}

}  // namespace game::foundation
