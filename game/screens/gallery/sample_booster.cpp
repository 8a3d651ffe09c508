// The hand-driven sample booster.
#include "game/screens/gallery/sample_booster.h"

#include "game/foundation/executable.h"

namespace game::screens {

// Use and End share one completion source: Use waits on its task, and End, reached from the timer
// or from Dispose, clears the state and resolves it. A call while the booster is active returns at
// once and counts no use.
engine::tasks::Task<void> SampleBooster::Use() {
    if (_isActive.Value()) co_return;
    ++_uses;
    _isActive.SetValue(true);
    _ended.emplace();
    engine::tasks::Task<void> ended = _ended->Task();
    _progress = foundation::Executable::Lerp01(
        _duration, [this](float p) { _workProgress.SetValue(p); }, [this] { End(); });
    co_await ended;
}

void SampleBooster::End() {
    _isActive.SetValue(false);
    _workProgress.SetValue(0);
    if (_ended) {
        // The source leaves the member before it is resolved, so a waiter that calls Use again
        // straight away can put a new source there without this call resetting it.
        auto ended = std::move(*_ended);
        _ended.reset();
        ended.TrySetResult();
    }
}

void SampleBooster::Dispose() {
    if (_progress) _progress->Dispose();
    _progress.reset();
    if (_isActive.Value()) End();
}

}  // namespace game::screens
