// A task completed by hand: the bridge from callbacks (tweens, buttons, events) to awaiting code.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/tasks/task.h"

namespace engine::tasks {

// Copies share one task. Completing it resumes its awaiters at once, inside the Set/TrySet call.
// Set* on a finished source throws std::logic_error; TrySet* returns false instead.
template <class T>
class CompletionSource {
public:
    CompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

    ::engine::tasks::Task<T> Task() const { return ::engine::tasks::Task<T>(_state); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) const {
        return _state->TrySucceed(std::move(value));
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() const { return _state->TrySucceed(); }
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) const { Check(TrySetResult(std::move(value))); }
    template <class U = T>
    requires std::is_void_v<U>
    void SetResult() const { Check(TrySetResult()); }

    // An OperationCanceled error cancels the task instead of faulting it.
    bool TrySetException(std::exception_ptr error) const { return _state->TryFail(error); }
    void SetException(std::exception_ptr error) const { Check(TrySetException(error)); }
    bool TrySetCanceled() const { return _state->TryCancel(); }
    void SetCanceled() const { Check(TrySetCanceled()); }

private:
    static void Check(bool ok) {
        if (!ok) throw std::logic_error("the completion source has already completed");
    }
    std::shared_ptr<detail::TaskState<T>> _state;
};

}  // namespace engine::tasks
