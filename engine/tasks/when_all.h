// Combinators over several tasks: all of them, or the first to finish.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tasks/completion_source.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

namespace detail {
// After every task has ended: the first fault in argument order, else canceled when any was, else done.
template <class T, class R>
void CompleteAll(const std::vector<Task<T>>& tasks, const CompletionSource<R>& source) {
    for (auto& t : tasks)
        if (t.IsFaulted()) {
            t.State()->MarkObserved();
            source.TrySetException(t.State()->Error());
            return;
        }
    for (auto& t : tasks)
        if (t.IsCanceled()) {
            source.TrySetCanceled();
            return;
        }
    if constexpr (std::is_void_v<R>) {
        source.TrySetResult();
    } else {
        R results;
        results.reserve(tasks.size());
        for (auto& t : tasks) results.push_back(t.GetResult());
        source.TrySetResult(std::move(results));
    }
}

template <class T, class R>
Task<R> WhenAllOf(std::vector<Task<T>> tasks) {
    CompletionSource<R> source;
    auto shared = std::make_shared<std::vector<Task<T>>>(std::move(tasks));
    auto remaining = std::make_shared<size_t>(shared->size());
    if (*remaining == 0) {
        CompleteAll(*shared, source);
        return source.Task();
    }
    for (auto& t : *shared)
        t.State()->OnCompleted([shared, remaining, source] {
            if (--*remaining == 0) CompleteAll(*shared, source);
        });
    return source.Task();
}
}  // namespace detail

// Ends when every task has ended (finished ones count at once; an empty list ends at once). Then it
// faults with the first faulted task's error in argument order, else is canceled when any task was.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    return detail::WhenAllOf<void, void>(std::move(tasks));
}
// The same, with the results in argument order.
template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    return detail::WhenAllOf<T, std::vector<T>>(std::move(tasks));
}

// Ends with the index of the first task to end (the first finished one in argument order when some
// already have); faults or is canceled as that task did. An empty list never ends.
template <class T>
Task<int> WhenAny(std::vector<Task<T>> tasks) {
    CompletionSource<int> source;
    for (size_t i = 0; i < tasks.size(); ++i) {
        auto state = tasks[i].State();
        int index = static_cast<int>(i);
        state->OnCompleted([state, index, source] {
            if (source.Task().IsCompleted()) return;
            if (state->Status() == TaskStatus::Succeeded) {
                source.TrySetResult(index);
            } else {
                state->MarkObserved();
                source.TrySetException(state->Error());
            }
        });
    }
    return source.Task();
}

}  // namespace engine::tasks
