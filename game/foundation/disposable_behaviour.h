// Component that owns the subscriptions it starts and releases them when its object is destroyed.
#pragma once

#include "engine/core/component.h"
#include "engine/rx/composite_disposable.h"

namespace game::foundation {

// Dispose() releases every attached handle, then runs OnDispose(), so an override sees its
// subscriptions already gone. Destruction of the object calls Dispose() right after OnDestroy. Only the
// first Dispose() does anything; a handle attached after it is disposed at once.
class DisposableBehaviour : public engine::Component {
public:
    DisposableBehaviour();

    void AddTo(engine::rx::DisposablePtr disposable) { _disposables.Add(std::move(disposable)); }
    virtual void Dispose();
    bool IsDisposed() const { return _disposed; }

protected:
    virtual void OnDispose() {}

    engine::rx::CompositeDisposable _disposables;

private:
    bool _disposed = false;
};

}  // namespace game::foundation
