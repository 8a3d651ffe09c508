// Frame-loop waits as tasks: delays, frames, fixed steps, conditions, scene loads.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/scene.h"
#include "engine/tasks/cancellation_token.h"
#include "engine/tasks/task.h"
#include "engine/tasks/wait_condition.h"

namespace engine::tasks {

// All of them run on the current engine's TaskRunner (the TaskWaits hook slot; fixed steps at
// FixedTaskWaits) and never finish inside the call. A cancelled token cancels the wait at once (already
// cancelled: the task is canceled before it is returned); awaiting it then throws OperationCanceled.

// Until `seconds` of game time (real time with ignoreTimeScale) have passed since the call.
Task<void> Delay(float seconds, bool ignoreTimeScale = false, CancellationToken token = {});
Task<void> Delay(float seconds, CancellationToken token);
Task<void> DelayMilliseconds(int milliseconds, bool ignoreTimeScale = false, CancellationToken token = {});
// Until the Update of the first frame after the current one.
Task<void> NextFrame(CancellationToken token = {});
// Until the next fixed step (the first FixedStep pass after the call).
Task<void> NextFixedStep(CancellationToken token = {});
// Until the next pass of the task hook (later this frame when called before it, else next frame).
Task<void> Yield(CancellationToken token = {});
namespace detail {
Task<void> WaitOn(WaitCondition condition, bool until, const CancellationToken& token);
}
// Until the condition holds, checked once per frame from the next pass on. A throwing condition faults
// the task with its exception. The condition is kept in place (no allocation) when it is small.
template <class F>
Task<void> WaitUntil(F&& condition, CancellationToken token = {}) {
    return detail::WaitOn(WaitCondition(std::forward<F>(condition)), true, token);
}
// Until the condition no longer holds, checked like WaitUntil.
template <class F>
Task<void> WaitWhile(F&& condition, CancellationToken token = {}) {
    return detail::WaitOn(WaitCondition(std::forward<F>(condition)), false, token);
}
// Until the scene load has completed (whether or not it succeeded).
Task<void> ToTask(const std::shared_ptr<AsyncOperation>& operation, CancellationToken token = {});

}  // namespace engine::tasks
