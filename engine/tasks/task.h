// Task<T>: an eagerly started C++20 coroutine whose result, error or cancellation can be awaited.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/cancellation_token.h"

namespace engine::tasks {

class TaskRunner;

// How a task ended, or that it has not.
enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

// A weak handle to a coroutine frame: cleared when the frame is destroyed, so nothing resumes a dead one.
struct FrameLink {
    std::coroutine_handle<> handle;
    bool alive = true;
    TaskRunner* runner = nullptr;  // the runner that owns the suspended frame; it outlives the frame
    uint64_t sequence = 0;
    void Resume() const {
        if (alive) handle.resume();
    }
};

// Outcome and continuations of one task, shared by the Task handles, the coroutine and the sources.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // A fault nobody read is reported here at the latest.
    virtual ~TaskStateBase();

    TaskStatus Status() const { return _status; }
    bool IsDone() const { return _status != TaskStatus::Pending; }
    // Runs fn when the task ends (at once when it has). Continuations run synchronously, in order.
    void OnCompleted(std::function<void()> fn);
    // Resumes the coroutine behind the link when the task ends (at once when it has), in order with the
    // other continuations; nothing once its frame is gone. The first continuation is kept in place, so a
    // coroutine awaiting the task allocates nothing for it.
    void OnCompletedResume(std::shared_ptr<FrameLink> link);
    // Rethrows the error of a faulted or canceled task and marks it observed.
    void ThrowIfFailed();
    // Faulted, or canceled when the error is OperationCanceled. False when already done.
    bool TryFail(std::exception_ptr error);
    bool TryCancel();
    void Forget();
    void MarkObserved() { _observed = true; }
    std::exception_ptr Error() const { return _error; }

protected:
    bool Begin() const { return _status == TaskStatus::Pending; }
    void Finish(TaskStatus status);

private:
    struct Continuation {
        std::function<void()> fn;
        std::shared_ptr<FrameLink> resume;  // when set, instead of fn
        bool Empty() const { return !fn && !resume; }
        void Run();
    };
    void Add(Continuation c);
    void Report();
    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _error;
    Continuation _first;
    std::vector<Continuation> _more;
    bool _observed = false;
    bool _forgotten = false;
    bool _reported = false;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    bool TrySucceed(T value) {
        if (!Begin()) return false;
        _value.emplace(std::move(value));
        Finish(TaskStatus::Succeeded);
        return true;
    }
    T Result() {
        ThrowIfFailed();
        if (!_value) throw std::logic_error("the task has not finished");
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySucceed() {
        if (!Begin()) return false;
        Finish(TaskStatus::Succeeded);
        return true;
    }
    void Result() {
        ThrowIfFailed();
        if (Status() != TaskStatus::Succeeded) throw std::logic_error("the task has not finished");
    }
};

// Registers the frame with the current engine's task runner, which destroys frames still suspended when
// the engine goes (without resuming them).
void RegisterFrame(const std::shared_ptr<FrameLink>& link);
void UnregisterFrame(FrameLink& link);

class PromiseBase {
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    ~PromiseBase() {
        if (_link) {
            _link->alive = false;
            UnregisterFrame(*_link);
        }
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }
    const std::shared_ptr<FrameLink>& Link() const { return _link; }

protected:
    void Attach(std::coroutine_handle<> handle) {
        _link = std::make_shared<FrameLink>();
        _link->handle = handle;
        RegisterFrame(_link);
    }
    std::shared_ptr<FrameLink> _link;
    std::exception_ptr _error;
};

// Ends the frame first and only then publishes the outcome, so continuations never run while the
// finished coroutine's locals still exist.
template <class Promise>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise> h) noexcept {
        auto publish = h.promise().TakeOutcome();
        h.destroy();
        publish();
    }
    void await_resume() const noexcept {}
};

template <class P>
std::shared_ptr<FrameLink> LinkOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>) {
        return h.promise().Link();
    } else {
        auto link = std::make_shared<FrameLink>();
        link->handle = h;
        return link;
    }
}

}  // namespace detail

template <class T>
class Task;

namespace detail {

template <class T>
class Promise final : public PromiseBase {
public:
    Task<T> get_return_object();
    FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
    template <class U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) { _value.emplace(std::forward<U>(value)); }
    std::function<void()> TakeOutcome() noexcept {
        auto state = _state;
        if (_error) return [state, e = _error] { state->TryFail(e); };
        return [state, v = std::move(_value)]() mutable { state->TrySucceed(std::move(*v)); };
    }

private:
    std::shared_ptr<TaskState<T>> _state = std::make_shared<TaskState<T>>();
    std::optional<T> _value;
};

template <>
class Promise<void> final : public PromiseBase {
public:
    Task<void> get_return_object();
    FinalAwaiter<Promise> final_suspend() noexcept { return {}; }
    void return_void() {}
    std::function<void()> TakeOutcome() noexcept {
        auto state = _state;
        if (_error) return [state, e = _error] { state->TryFail(e); };
        return [state] { state->TrySucceed(); };
    }

private:
    std::shared_ptr<TaskState<void>> _state = std::make_shared<TaskState<void>>();
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return state->IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        state->OnCompletedResume(LinkOf(h));
    }
    T await_resume() { return state->Result(); }
};

}  // namespace detail

// A coroutine returning Task<T> starts running at once, inside the call, up to its first real wait.
// - Awaiting a finished task continues synchronously. Awaiting an unfinished one resumes the awaiter when
//   it ends: from the frame loop for the frame-loop waits (the TaskWaits and FixedTaskWaits hook slots), or
//   inside the call that completes a CompletionSource or cancels a token.
// - An exception leaving the coroutine faults the task and is rethrown to whoever awaits it or calls
//   GetResult(); OperationCanceled cancels it instead.
// - Handles are cheap shared copies. Dropping every handle does not stop the coroutine: it goes on as
//   fire-and-forget. Call Forget() to say so; a fault of a forgotten task, or of a task whose last handle
//   went without reading its outcome, is logged as an "Unhandled task exception" exception line.
// - When the engine goes, coroutines still suspended are destroyed without being resumed.
// A default-constructed task has already succeeded (with a value-initialised T).
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task() : _state(std::make_shared<detail::TaskState<T>>()) {
        if constexpr (std::is_void_v<T>)
            _state->TrySucceed();
        else
            _state->TrySucceed(T{});
    }
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    TaskStatus Status() const { return _state->Status(); }
    // Finished in any way: succeeded, faulted or canceled.
    bool IsCompleted() const { return _state->IsDone(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The result; rethrows the task's error; std::logic_error while it has not finished.
    T GetResult() const { return _state->Result(); }
    // Nobody will await this task: report its fault (not its cancellation) as unhandled.
    void Forget() const { _state->Forget(); }

    detail::TaskAwaiter<T> operator co_await() const { return {_state}; }
    const std::shared_ptr<detail::TaskState<T>>& State() const { return _state; }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
    Attach(std::coroutine_handle<Promise>::from_promise(*this));
    return Task<T>(_state);
}
inline Task<void> Promise<void>::get_return_object() {
    Attach(std::coroutine_handle<Promise>::from_promise(*this));
    return Task<void>(_state);
}
}  // namespace detail

inline Task<void> CompletedTask() {
    return Task<void>();
}
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = std::make_shared<detail::TaskState<std::decay_t<T>>>();
    state->TrySucceed(std::forward<T>(value));
    return Task<std::decay_t<T>>(state);
}
template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TryFail(error);
    return Task<T>(state);
}
template <class T = void>
Task<T> FromCanceled() {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TryCancel();
    return Task<T>(state);
}

}  // namespace engine::tasks
