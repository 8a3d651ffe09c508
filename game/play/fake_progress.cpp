// The timed progress.
#include "game/play/fake_progress.h"

#include <algorithm>

#include "engine/rx/frame_streams.h"

namespace game::play {

// A repeating timer started here drives Tick, which emits until the duration has passed, then
// completes the stream and disposes the timer.
FakeProgress::FakeProgress(float duration) : _duration(duration) {
    _workProcess = engine::rx::Interval(kTick, engine::rx::Scheduler::MainThreadIgnoreTimeScale)
                       .Subscribe([this](const int64_t&) { Tick(); });
}

// The timer's callback holds this, so it has to end before the object does.
FakeProgress::~FakeProgress() {
    Dispose();
}

void FakeProgress::Tick() {
    // A duration of 0 completes at the first tick without a value, so the division below never
    // sees it.
    if (_passedTime < _duration) {
        _passedTime += kTick;
        _target.OnNext(std::clamp(_passedTime / _duration, 0.0f, 1.0f));
        return;
    }
    _target.OnCompleted();
    Dispose();
}

void FakeProgress::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_workProcess) _workProcess->Dispose();
}

}  // namespace game::play
