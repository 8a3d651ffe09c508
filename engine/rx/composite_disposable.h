// A set of handles disposed together: the usual owner of an object's subscriptions.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/rx/disposable.h"

namespace engine::rx {

// Disposing the composite disposes every stored handle once, in the order they were added, and marks it
// disposed: a handle added afterwards is disposed at once. Disposing twice is harmless. Clear() disposes
// the stored handles but keeps the composite usable. The destructor disposes nothing.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    // Null handles are ignored.
    void Add(DisposablePtr handle);
    // Disposes and removes the handle when it is stored here; returns whether it was.
    bool Remove(const DisposablePtr& handle);
    void Clear();
    void Dispose() override;
    bool IsDisposed() const override { return _disposed; }
    // Stored handles, including ones that were disposed elsewhere and not yet dropped.
    size_t Count() const { return _items.size(); }

private:
    void Prune();
    std::vector<DisposablePtr> _items;
    size_t _pruneAt = 16;
    bool _disposed = false;
};

}  // namespace engine::rx
