// Streams as tasks: the first value of a stream, or its last value when it completes.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/rx/observable.h"
#include "engine/tasks/completion_source.h"

namespace engine::tasks {

namespace detail {
template <class T>
Task<T> FromStream(rx::Observable<T> source, CancellationToken token, bool first) {
    CompletionSource<T> result;
    if (token.IsCancellationRequested()) {
        result.SetCanceled();
        return result.Task();
    }
    auto subscription = std::make_shared<rx::detail::SingleAssignment>();
    auto last = std::make_shared<std::optional<T>>();
    subscription->Set(source.Subscribe(rx::MakeObserver<T>(
        [result, subscription, last, first](const T& v) {
            if (!first) {
                *last = v;
                return;
            }
            subscription->Dispose();
            result.TrySetResult(v);
        },
        [result](std::exception_ptr e) { result.TrySetException(e); },
        [result, last] {
            if (last->has_value())
                result.TrySetResult(**last);
            else
                result.TrySetException(
                    std::make_exception_ptr(std::runtime_error("sequence contains no elements")));
        })));
    if (!result.Task().IsCompleted() && token.CanBeCanceled()) {
        auto registration = token.Register([result, subscription] {
            subscription->Dispose();
            result.TrySetCanceled();
        });
        result.Task().State()->OnCompleted([registration] { registration->Dispose(); });
    }
    return result.Task();
}
}  // namespace detail

// The stream's first value (the subscription ends with it). Faults with the stream's error, or when it
// completes with no value; canceled by the token.
template <class T>
Task<T> FirstAsync(rx::Observable<T> source, CancellationToken token = {}) {
    return detail::FromStream(std::move(source), token, true);
}
// The stream's last value when it completes. Faults with its error, or when it completes with no value.
template <class T>
Task<T> ToTask(rx::Observable<T> source, CancellationToken token = {}) {
    return detail::FromStream(std::move(source), token, false);
}

}  // namespace engine::tasks
