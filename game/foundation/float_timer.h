// Frame-driven countdown on game time with a 0..1 progress and the time left in whole-second steps.
#pragma once

#include "engine/core/event.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/foundation/time_span.h"

namespace game::foundation {

class FloatTimer {
public:
    FloatTimer() = default;
    FloatTimer(const FloatTimer&) = delete;
    FloatTimer& operator=(const FloatTimer&) = delete;
    ~FloatTimer() { Stop(); }

    // Restarts the values; while ticking it goes on ticking (no Started), otherwise raises Started and
    // ticks every frame: progress = passed / seconds (unclamped), and the time left drops by one
    // second on each frame that passes the next whole second. At progress 1: progress 1, time left
    // zero, Completed, and the ticking is over (a later Start ticks again).
    void Start(float seconds);
    void Stop();
    void Dispose();

    TimeSpan InitialTime() const { return SecondsToTimeSpan(_initialTime); }
    const engine::rx::IReadOnlyReactiveProperty<float>& Progress() const { return _progress; }
    const engine::rx::IReadOnlyReactiveProperty<TimeSpan>& TimeLeft() const { return _time; }

    engine::Event<TimeSpan> Started;
    engine::Event<> Completed;

private:
    engine::rx::ReactiveProperty<float> _progress{0.0f};
    engine::rx::ReactiveProperty<TimeSpan> _time{TimeSpan{0}};
    engine::rx::DisposablePtr _ticks;
    float _passedTime = 0;
    float _initialTime = 0;
    float _timeChangeInterval = 1;
};

}  // namespace game::foundation
