// Component that owns the subscriptions it starts.
#include "game/foundation/disposable_behaviour.h"

namespace game::foundation {

DisposableBehaviour::DisposableBehaviour() {
    // Runs after OnDestroy (also for an object that never became active), while the object exists.
    AddDestroyCallback([this] { Dispose(); });
}

void DisposableBehaviour::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _disposables.Dispose();
    OnDispose();
}

}  // namespace game::foundation
