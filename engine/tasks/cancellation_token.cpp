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
    auto& callbacks = _state->callbacks;
    if (_state->canceled) {
        // Mid-Cancel the list is being walked: the callback is dropped in place, so it does not run even
        // when its owner goes before its turn (afterwards the list is empty).
        for (auto& entry : callbacks)
            if (entry.first == id) entry.second = nullptr;
        return;
    }
    std::erase_if(callbacks, [id](const auto& entry) { return entry.first == id; });
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    if (_state->canceled) return;
    _state->canceled = true;
    auto keep = _state;  // a callback may drop the last source
    // Walked in place: nothing joins the list once cancelled (a new callback runs at once), and one
    // unregistered by an earlier callback is dropped, not run.
    auto& callbacks = keep->callbacks;
    for (size_t i = 0; i < callbacks.size(); ++i)
        if (auto fn = std::move(callbacks[i].second)) RunGuarded(fn);
    callbacks.clear();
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
