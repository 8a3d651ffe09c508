// Cancellation sources and tokens.
#include "engine/tasks/cancellation_token.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::tasks {

namespace {
void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        Debug::LogCurrentException("cancellation callback");
    }
}
}  // namespace

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

rx::DisposablePtr CancellationToken::Register(std::function<void()> fn) const {
    const uint64_t id = Listen(std::move(fn));
    if (id == 0) return rx::Disposable::Empty();
    std::weak_ptr<detail::CancellationState> weak = _state;
    return rx::Disposable::Create([weak, id] {
        if (auto s = weak.lock()) CancellationToken(s).Unregister(id);
    });
}

uint64_t CancellationToken::Listen(std::function<void()> fn) const {
    if (!_state || !fn) return 0;
    if (_state->canceled) {
        RunGuarded(fn);
        return 0;
    }
    const uint64_t id = ++_state->nextId;
    _state->callbacks.emplace_back(id, std::move(fn));
    return id;
}

void CancellationToken::Unregister(uint64_t id) const {
    if (!_state || id == 0) return;
    std::erase_if(_state->callbacks, [id](const auto& entry) { return entry.first == id; });
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    if (_state->canceled) return;
    _state->canceled = true;
    auto keep = _state;  // a callback may drop the last source
    auto callbacks = std::move(keep->callbacks);
    keep->callbacks.clear();
    for (auto& entry : callbacks) RunGuarded(entry.second);
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const CancellationToken& a,
                                                              const CancellationToken& b) {
    CancellationTokenSource linked;
    // Weak: the parents' lists must not keep a linked source alive once nobody holds it.
    std::weak_ptr<detail::CancellationState> weak = linked._state;
    auto cancel = [weak] {
        if (auto s = weak.lock()) {
            CancellationTokenSource source;
            source._state = s;
            source.Cancel();
        }
    };
    a.Register(cancel);
    b.Register(cancel);
    return linked;
}

}  // namespace engine::tasks
