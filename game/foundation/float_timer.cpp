// Frame-driven countdown with progress.
#include "game/foundation/float_timer.h"

#include "engine/core/time.h"
#include "engine/rx/frame_streams.h"

namespace game::foundation {

// Resets the values and, unless already ticking, subscribes to the frame stream that drives
// progress, time left and completion. The presence of _ticks decides whether a call is a fresh
// start or a restart.
void FloatTimer::Start(float seconds) {
    _initialTime = seconds;
    _timeChangeInterval = 1;
    _progress.SetValue(0.0f);
    _time.SetValue(SecondsToTimeSpan(seconds));
    _passedTime = 0;
    if (_ticks) return;
    Started(InitialTime());
    _ticks = engine::rx::EveryUpdate().Subscribe([this](const int64_t&) {
        // The negated test also ends the timer when progress is not a number, as 0 / 0 would give.
        if (!(_progress.Value() < 1.0f)) {
            // Stopping first lets a Completed handler call Start and get a new subscription.
            Stop();
            _progress.SetValue(1.0f);
            _time.SetValue(TimeSpan{0});
            Completed();
            return;
        }
        _passedTime += engine::Time::DeltaTime();
        _progress.SetValue(_passedTime / _initialTime);
        if (_passedTime >= _timeChangeInterval) {
            // For 2.5 s, the first step shows 1.5 s left.
            _time.SetValue(SecondsToTimeSpan(_initialTime - _timeChangeInterval));
            _timeChangeInterval += 1;
        }
    });
}

void FloatTimer::Stop() {
    if (auto ticks = std::move(_ticks)) ticks->Dispose();
    _ticks = nullptr;
}

void FloatTimer::Dispose() {
    Stop();
    _progress.Dispose();
    _time.Dispose();
    Started.Clear();
    Completed.Clear();
}

}  // namespace game::foundation
