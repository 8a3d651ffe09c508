// A set of handles disposed together.
#include "engine/rx/composite_disposable.h"

#include <algorithm>

namespace engine::rx {

void CompositeDisposable::Add(DisposablePtr handle) {
    if (!handle) return;
    if (_disposed) {
        handle->Dispose();
        return;
    }
    _items.push_back(std::move(handle));
    // Owners add short-lived delays all game long; drop the finished ones now and then.
    if (_items.size() >= _pruneAt) Prune();
}

void CompositeDisposable::Prune() {
    std::erase_if(_items, [](const DisposablePtr& d) { return d->IsDisposed(); });
    _pruneAt = std::max<size_t>(16, _items.size() * 2);
}

bool CompositeDisposable::Remove(const DisposablePtr& handle) {
    auto it = std::find(_items.begin(), _items.end(), handle);
    if (it == _items.end()) return false;
    DisposablePtr keep = *it;
    _items.erase(it);
    keep->Dispose();
    return true;
}

void CompositeDisposable::Clear() {
    // A handle's disposal may add to or clear this composite: work on a detached list.
    auto items = std::move(_items);
    _items.clear();
    for (auto& d : items) d->Dispose();
}

void CompositeDisposable::Dispose() {
    if (_disposed) return;
    _disposed = true;
    Clear();
}

}  // namespace engine::rx
