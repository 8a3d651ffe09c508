// Cooperative cancellation: sources that cancel, tokens that are watched, and the exception it raises.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"

namespace engine::tasks {

// Thrown into a task whose wait was cancelled. A task that ends with it reads as canceled, not faulted,
// and is never reported as an unhandled exception.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

namespace detail {
struct CancellationState {
    bool canceled = false;
    uint64_t nextId = 0;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

// A view of a cancellation source. The default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->canceled; }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    // Throws OperationCanceled when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs fn once when the token is cancelled (inside Cancel(), in registration order), or at once when
    // it already is. Dispose the handle to unregister. A throwing callback is logged; the others still run.
    rx::DisposablePtr Register(std::function<void()> fn) const;
    // The same without a handle object, for a registration its owner undoes itself: an id for
    // Unregister, or 0 when nothing stays registered (the token cannot be cancelled, or already was and fn
    // has run). A callable of up to two pointers makes this allocate nothing once the token's list has room.
    uint64_t Listen(std::function<void()> fn) const;
    void Unregister(uint64_t id) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

// Copies share one cancellation. Cancel() runs the registered callbacks at once: tasks waiting on the
// token resume inside the call with OperationCanceled, so an owner that cancels on its destruction sees
// its tasks unwind while it still exists.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->canceled; }
    // Cancelling twice is harmless.
    void Cancel();
    // A source cancelled when it is cancelled itself or when any of the given tokens is.
    static CancellationTokenSource CreateLinked(const CancellationToken& a, const CancellationToken& b);

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine::tasks
