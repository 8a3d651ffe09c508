// Combinators over several tasks: all of them, or the first to finish.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/tasks/completion_source.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

namespace detail {
// Outcomes gathered as the tasks end. The continuations hold no task: a task that never ends must not be
// kept alive by the others through its own continuation.
template <class T>
struct Gathered {
    std::vector<TaskStatus> statuses;
    std::vector<std::exception_ptr> errors;
    std::vector<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> values;
    size_t remaining = 0;
};

// The first fault in argument order, else canceled when any task was, else done.
template <class T, class R>
void CompleteAll(Gathered<T>& g, const CompletionSource<R>& source) {
    for (size_t i = 0; i < g.statuses.size(); ++i)
        if (g.statuses[i] == TaskStatus::Faulted) {
            source.TrySetException(g.errors[i]);
            return;
        }
    for (auto status : g.statuses)
        if (status == TaskStatus::Canceled) {
            source.TrySetCanceled();
            return;
        }
    if constexpr (std::is_void_v<R>) {
        source.TrySetResult();
    } else {
        R results;
        results.reserve(g.values.size());
        for (auto& v : g.values) results.push_back(std::move(*v));
        source.TrySetResult(std::move(results));
    }
}

// Tasks that have all ended already (content built at the call, say) need no gathering: the same
// outcome, read at once.
template <class T, class R>
void CompleteEnded(const std::vector<Task<T>>& tasks, const CompletionSource<R>& source) {
    const Task<T>* faulted = nullptr;
    bool canceled = false;
    for (const Task<T>& task : tasks) {
        TaskState<T>& state = *task.State();
        if (state.Status() == TaskStatus::Succeeded) continue;
        state.MarkObserved();
        if (state.Status() == TaskStatus::Faulted && !faulted) faulted = &task;
        if (state.Status() == TaskStatus::Canceled) canceled = true;
    }
    if (faulted) {
        source.TrySetException(faulted->State()->Error());
    } else if (canceled) {
        source.TrySetCanceled();
    } else if constexpr (std::is_void_v<R>) {
        source.TrySetResult();
    } else {
        R results;
        results.reserve(tasks.size());
        for (const Task<T>& task : tasks) results.push_back(task.State()->Result());
        source.TrySetResult(std::move(results));
    }
}

template <class T, class R>
Task<R> WhenAllOf(const std::vector<Task<T>>& tasks) {
    CompletionSource<R> source;
    if (std::all_of(tasks.begin(), tasks.end(), [](const Task<T>& t) { return t.State()->IsDone(); })) {
        CompleteEnded(tasks, source);
        return source.Task();
    }
    auto g = std::make_shared<Gathered<T>>();
    g->statuses.assign(tasks.size(), TaskStatus::Pending);
    g->errors.resize(tasks.size());
    g->values.resize(tasks.size());
    g->remaining = tasks.size();
    if (tasks.empty()) {
        CompleteAll(*g, source);
        return source.Task();
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        std::weak_ptr<TaskState<T>> weak = tasks[i].State();
        tasks[i].State()->OnCompleted([g, i, weak, source] {
            auto state = weak.lock();  // alive: it is the one finishing
            if (!state) return;
            g->statuses[i] = state->Status();
            if (state->Status() == TaskStatus::Succeeded) {
                if constexpr (std::is_void_v<T>)
                    g->values[i] = true;
                else
                    g->values[i] = state->Result();
            } else {
                state->MarkObserved();
                g->errors[i] = state->Error();
            }
            if (--g->remaining == 0) CompleteAll(*g, source);
        });
    }
    return source.Task();
}
}  // namespace detail

// Ends when every task has ended (finished ones count at once; an empty list ends at once). Then it
// faults with the first faulted task's error in argument order, else is canceled when any task was.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    return detail::WhenAllOf<void, void>(tasks);
}
// The same, with the results in argument order.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    return detail::WhenAllOf<T, std::vector<T>>(tasks);
}

// Ends with the index of the first task to end (the first finished one in argument order when some
// already have); faults or is canceled as that task did. An empty list never ends.
template <class T>
Task<int> WhenAny(std::vector<Task<T>> tasks) {
    CompletionSource<int> source;
    for (size_t i = 0; i < tasks.size(); ++i) {
        std::weak_ptr<detail::TaskState<T>> weak = tasks[i].State();
        int index = static_cast<int>(i);
        tasks[i].State()->OnCompleted([weak, index, source] {
            auto state = weak.lock();
            if (!state || source.Task().IsCompleted()) return;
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
