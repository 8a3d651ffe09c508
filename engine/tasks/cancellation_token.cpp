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
    if (!_state || !fn) return rx::Disposable::Empty();
    if (_state->canceled) {
        RunGuarded(fn);
        return rx::Disposable::Empty();
    }
    uint64_t id = ++_state->nextId;
    _state->callbacks.emplace_back(id, std::move(fn));
    std::weak_ptr<detail::CancellationState> weak = _state;
    return rx::Disposable::Create([weak, id] {
        if (auto s = weak.lock())
            std::erase_if(s->callbacks, [id](const auto& entry) { return entry.first == id; });
    });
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
