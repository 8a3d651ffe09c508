// Awaiting a process: resumes when it completes, never when it fails or is cancelled.
#pragma once

#include <coroutine>
#include <functional>

#include "engine/tasks/continuation.h"
#include "game/foundation/processes/i_process.h"

namespace game::foundation {

// `co_await process;` in a task. The process must exist when the wait starts; a process destroyed
// during the wait takes its event, and the wait, with it. On Failed or Canceled it logs the warning
// "Process:<<{text}>> has status: {status}" and the continuation never runs.
class ProcessAwaitor {
public:
    explicit ProcessAwaitor(IProcess& process) : _process(&process) {}

    bool IsCompleted() const { return _process->Status() == ProcessStatus::Completed; }
    void GetResult() const {}
    // At once when the process is already Completed; otherwise on its StatusChanged.
    void OnCompleted(std::function<void()> continuation);

    bool await_ready() const { return IsCompleted(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        OnCompleted(engine::tasks::MakeContinuation(handle));
    }
    void await_resume() const {}

private:
    IProcess* _process;  // read only while the caller's co_await or a raise of its own event runs
};

inline ProcessAwaitor operator co_await(IProcess& process) {
    return ProcessAwaitor(process);
}

}  // namespace game::foundation
