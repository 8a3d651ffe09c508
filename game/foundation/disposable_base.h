// Owner of the subscriptions of a plain (non-scene) object.
#pragma once

#include "engine/rx/composite_disposable.h"

namespace game::foundation {

// Everything attached is disposed by Dispose(); a handle attached afterwards is disposed at once.
// Disposing again does nothing more. The destructor disposes nothing: owners call Dispose().
class DisposableBase {
public:
    DisposableBase() = default;
    DisposableBase(const DisposableBase&) = delete;
    DisposableBase& operator=(const DisposableBase&) = delete;
    virtual ~DisposableBase() = default;

    void AttachToSelf(engine::rx::DisposablePtr disposable) { _disposables.Add(std::move(disposable)); }
    virtual void Dispose() { _disposables.Dispose(); }
    bool IsDisposed() const { return _disposables.IsDisposed(); }

protected:
    engine::rx::CompositeDisposable _disposables;
};

}  // namespace game::foundation
