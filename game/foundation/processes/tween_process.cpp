// Following a tween with a process status.
#include "game/foundation/processes/tween_process.h"

#include <utility>

namespace game::foundation {

// Takes its first status from the tween, then lets tween callbacks move it on. A tween already
// complete ends the process before a callback is added; a later OnPlay cannot undo a terminal
// status, since Set refuses.
TweenProcess::TweenProcess(engine::tween::Tween tween) : _tween(std::move(tween)) {
    std::weak_ptr<detail::ProcessCore> weakCore = WeakCore();
    if (_tween.IsComplete()) {
        SetAsCompleted();
        return;
    }
    if (_tween.IsValid())
        _tween.Completed().Add([weakCore] {
            if (auto core = weakCore.lock()) core->Complete();
        });
    if (_tween.IsPlaying())
        SetAsRuning();
    else
        SetAsInitialized();
    _tween.OnPlay([weakCore] {
        if (auto core = weakCore.lock()) core->Set(ProcessStatus::Running);
    });
}

}  // namespace game::foundation
