// A safe resumption of a suspended coroutine, for awaiters written outside the task module.
#pragma once

#include <coroutine>
#include <functional>

#include "engine/tasks/task.h"

namespace engine::tasks {

// A callable that resumes the coroutine, or does nothing once its frame is gone (a task frame destroyed
// with the engine, for instance). Build it in await_suspend.
template <class P>
std::function<void()> MakeContinuation(std::coroutine_handle<P> handle) {
    return [link = detail::LinkOf(handle)] { link->Resume(); };
}

}  // namespace engine::tasks
