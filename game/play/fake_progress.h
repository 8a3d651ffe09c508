// A timed progress from 0 to 1, for a loading screen when the real progress is not worth showing.
#pragma once

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace game::play {

// Every 0.16 s of real time (the time scale does not slow it) the passed time grows by 0.16 and its share
// of the duration (clamped to 0..1) is emitted to the current subscribers; the first tick that finds the
// duration passed completes the stream. For 2.6 s: 17 values, the last 1, and completion at the 18th tick.
class FakeProgress final : public engine::rx::IObservable<float>, public engine::rx::IDisposable {
public:
    static constexpr float kTick = 0.16f;

    explicit FakeProgress(float duration);
    ~FakeProgress() override;
    FakeProgress(const FakeProgress&) = delete;
    FakeProgress& operator=(const FakeProgress&) = delete;

    engine::rx::Observable<float> AsObservable() const override { return _target.AsObservable(); }
    // Stops the ticks (the stream then never completes).
    void Dispose() override;
    bool IsDisposed() const override { return _disposed; }

private:
    void Tick();

    float _duration;
    float _passedTime = 0;
    engine::rx::Subject<float> _target;
    engine::rx::DisposablePtr _workProcess;
    bool _disposed = false;
};

}  // namespace game::play
