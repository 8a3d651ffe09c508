// Countdown in fixed steps on a frame-loop scheduler, publishing the time left; it can loop.
#pragma once

#include "engine/core/event.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/foundation/time_span.h"

namespace game::foundation {

// Each tick (every update interval, the first one interval after a start) first tests whether time is
// left: while it is, one interval is subtracted; the tick that finds none (zero or below) ends the
// countdown. So Start(3 s) publishes 3, 2, 1, 0 and completes at 4 s. Only changes are published.
class Timer final : public engine::rx::IObservable<TimeSpan> {
public:
    static constexpr TimeSpan DefaultUpdateInterval = std::chrono::seconds(1);
    static constexpr const char* DefaultFormat = "hh\\:mm\\:ss";
    static constexpr const char* SecondsFormat = "ss\\.ff";
    static constexpr const char* OnlySecondsFormat = "ss";
    static constexpr const char* OnlyDaysFormat = "{0:%d} day";
    static constexpr const char* OnlyHoursFormat = "{0:%h} hours";

    // On game time.
    Timer();
    explicit Timer(engine::rx::Scheduler scheduler);
    // On game time, started at once with the default interval.
    explicit Timer(TimeSpan time);
    Timer(TimeSpan totalSeconds, TimeSpan updateTime);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    // Stops the ticking: nothing runs on a timer that is gone.
    ~Timer() override;

    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    TimeSpan TimeLeft() const { return _timeLeft.Value(); }
    bool StillTime() const { return _timeLeft.Value().count() > 0; }
    bool IsRuning() const { return static_cast<bool>(_timeUpdater); }

    // Throws std::out_of_range, changing nothing, for an interval below 0.001 s ("Update time to
    // small") or a negative start value ("Initial time is sub zero"). Raises Started with the start value.
    void Start(TimeSpan totalSeconds, TimeSpan updateTime);
    void Start(TimeSpan startValue) { Start(startValue, DefaultUpdateInterval); }
    // Restarts from the stored start value; raises no Started.
    void Start();
    // Time left back to the start value; a running countdown keeps running.
    void Reset();
    // Starts a fresh interval from now (a part-interval before a pause is lost). With no time left it
    // logs "Try to start empty timer!" and does nothing.
    void Continue();
    void Pause();
    void Stop();
    // Ends at once: time left zero and the end of the countdown. With no time left it only logs.
    void Complete();
    // Ends for good: the ticking stops, subscribers see the end of the stream, the Update and Completed
    // handlers go (the Started ones stay).
    void Dispose();

    engine::rx::Observable<TimeSpan> AsObservable() const override { return _timeLeft.AsObservable(); }

    engine::Event<TimeSpan> Update;
    engine::Event<TimeSpan> Started;
    engine::Event<> Completed;

private:
    void OnTick();
    void OnTimeOver();
    void StopTicking();

    engine::rx::Scheduler _scheduler = engine::rx::Scheduler::MainThread;
    TimeSpan _updateInterval = DefaultUpdateInterval;
    TimeSpan _startValue{0};
    engine::rx::ReactiveProperty<TimeSpan> _timeLeft{TimeSpan{0}};
    engine::rx::DisposablePtr _timeUpdater;
    bool _loop = false;
};

}  // namespace game::foundation
