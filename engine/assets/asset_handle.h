// Handle of one asynchronous catalogue operation: its status, its result or error, and its completion.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/tasks/completion_source.h"

namespace engine::assets {

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {
template <class T>
struct HandleState {
    std::string key;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    T result{};
    std::string error;
    Event<> completed;
};
}  // namespace detail

// Copies share one operation. Status is None until the operation completes (the catalogue's are complete
// when its call returns), then Succeeded or Failed, once.
template <class T>
class AssetHandle {
public:
    AssetHandle() = default;

    bool IsValid() const { return _state != nullptr; }
    // The key, address or label the operation was asked for.
    const std::string& Key() const { return _state->key; }
    AsyncOperationStatus Status() const { return _state ? _state->status : AsyncOperationStatus::None; }
    bool IsDone() const { return Status() != AsyncOperationStatus::None; }
    bool Succeeded() const { return Status() == AsyncOperationStatus::Succeeded; }
    // The loaded value; empty unless Succeeded.
    const T& Result() const { return _state->result; }
    // Why it failed; empty unless Failed.
    const std::string& Error() const { return _state->error; }

    // Runs fn with this handle once the operation completes; at once when it already has. A handler
    // that throws is logged and the other handlers still run.
    void OnCompleted(std::function<void(const AssetHandle&)> fn) const {
        if (IsDone()) {
            Engine::Guard([&] { fn(*this); }, "asset completion");
            return;
        }
        // The handler holds a weak reference: the state owns its handlers, and is kept alive by whoever
        // is to complete the operation.
        std::weak_ptr<detail::HandleState<T>> weak = _state;
        _state->completed.Add([weak, fn = std::move(fn)] {
            if (auto s = weak.lock())
                Engine::Guard([&] { fn(AssetHandle(std::move(s))); }, "asset completion");
        });
    }

    // Awaitable completion: resumes with this handle once the operation is done (at once when it is).
    ::engine::tasks::Task<AssetHandle> Task() const {
        ::engine::tasks::CompletionSource<AssetHandle> source;
        OnCompleted([source](const AssetHandle& h) { source.TrySetResult(h); });
        return source.Task();
    }

    // Internal: made and completed by the catalogue.
    static AssetHandle Begin(std::string key) {
        auto s = std::make_shared<detail::HandleState<T>>();
        s->key = std::move(key);
        return AssetHandle(std::move(s));
    }
    void Succeed(T result) const { Finish(AsyncOperationStatus::Succeeded, std::move(result), {}); }
    void Fail(std::string error) const { Finish(AsyncOperationStatus::Failed, T{}, std::move(error)); }

private:
    explicit AssetHandle(std::shared_ptr<detail::HandleState<T>> s) : _state(std::move(s)) {}
    void Finish(AsyncOperationStatus status, T result, std::string error) const {
        if (IsDone()) return;
        _state->status = status;
        _state->result = std::move(result);
        _state->error = std::move(error);
        Event<> handlers = std::move(_state->completed);
        handlers.Invoke();
    }

    std::shared_ptr<detail::HandleState<T>> _state;
};

}  // namespace engine::assets
