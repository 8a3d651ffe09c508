// Following a tween's completion as a process.
#include "game/foundation/processes/tween_based_process.h"

#include <utility>

namespace game::foundation {

// Takes over a tween and passes its completion on through a shared core. The handler holds the
// core weakly, so a tween that ends after the process has gone changes nothing, and status is set
// before the event is raised.
TweenBasedProcess::TweenBasedProcess(engine::tween::Tween tween) : _tween(std::move(tween)) {
    if (_tween.IsPlaying()) _core->status.SetValue(ProcessStatus::Running);
    if (!_tween.IsValid()) return;
    std::weak_ptr<Core> weakCore = _core;
    _tween.Completed().Add([weakCore] {
        auto core = weakCore.lock();
        if (!core) return;
        core->status.SetValue(ProcessStatus::Completed);
        core->statusChanged.Invoke(ProcessStatus::Completed);
    });
}

void TweenBasedProcess::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _tween.Kill(false);
}

}  // namespace game::foundation
