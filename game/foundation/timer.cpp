// Countdown timer on a frame-loop scheduler.
#include "game/foundation/timer.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace game::foundation {

namespace {
// The smallest interval, compared as the single-precision constant it is.
constexpr double kMinimumInterval = static_cast<double>(0.001f);
}  // namespace

Timer::Timer() : Timer(engine::rx::Scheduler::MainThread) {}

Timer::Timer(engine::rx::Scheduler scheduler) : _scheduler(scheduler) {
    // Forwards what _timeLeft publishes, so ticks, Reset, Stop and Complete raise Update without
    // calling it themselves.
    _timeLeft.Subscribe([this](const TimeSpan& left) { Update(left); });
}

Timer::Timer(TimeSpan time) : Timer(time, DefaultUpdateInterval) {}

Timer::Timer(TimeSpan totalSeconds, TimeSpan updateTime) : Timer() {
    Start(totalSeconds, updateTime);
}

Timer::~Timer() {
    StopTicking();
}

void Timer::Start(TimeSpan totalSeconds, TimeSpan updateTime) {
    // The constant is slightly above 0.001 once widened to double, so exactly 1 ms (10000 ticks)
    // throws and 10001 ticks pass.
    if (TotalSeconds(updateTime) < kMinimumInterval) throw std::out_of_range("Update time to small");
    if (totalSeconds.count() < 0) throw std::out_of_range("Initial time is sub zero");
    _updateInterval = updateTime;
    _startValue = totalSeconds;
    // Must come before Continue, which refuses to run while no time is left.
    Reset();
    Continue();
    Started(_startValue);
}

void Timer::Start() {
    Reset();
    Continue();
}

void Timer::Reset() {
    if (_startValue.count() < 0) throw std::out_of_range("Initial time is sub zero");
    _timeLeft.SetValue(_startValue);
}

void Timer::Continue() {
    if (!StillTime()) {
        engine::Debug::LogError("Try to start empty timer!");
        return;
    }
    // Drops the earlier interval, as two running at once would each subtract from the time left.
    StopTicking();
    const auto period = static_cast<float>(TotalSeconds(_updateInterval));
    _timeUpdater = engine::rx::Interval(period, _scheduler).Subscribe([this](const int64_t&) {
        if (StillTime()) {
            OnTick();
            return;
        }
        // The countdown ends; the handle stays until Stop or a restart replaces it.
        _timeUpdater->Dispose();
        OnTimeOver();
    });
}

void Timer::StopTicking() {
    if (auto handle = std::move(_timeUpdater)) handle->Dispose();
    _timeUpdater = nullptr;
}

void Timer::Pause() {
    StopTicking();
}

void Timer::Stop() {
    Pause();
    _timeLeft.SetValue(TimeSpan{0});
}

void Timer::Complete() {
    if (!StillTime()) {
        engine::Debug::LogError("Try to start empty timer!");
        return;
    }
    // The handle is disposed but kept, so IsRuning is still true for handlers of the zero value;
    // OnTimeOver then drops or replaces it.
    if (_timeUpdater) _timeUpdater->Dispose();
    _timeLeft.SetValue(TimeSpan{0});
    OnTimeOver();
}

void Timer::OnTick() {
    // May go below zero: 2.5 s in steps of 1 s gives 1.5, 0.5, -0.5, and the next tick ends the
    // countdown.
    _timeLeft.SetValue(_timeLeft.Value() - _updateInterval);
}

void Timer::OnTimeOver() {
    if (_loop) {
        Reset();
        Continue();
    } else {
        Stop();
    }
    // Raised last, so a handler that starts the timer again is not undone by the Reset or Stop
    // above.
    Completed();
}

void Timer::Dispose() {
    StopTicking();
    _timeLeft.Dispose();
    Update.Clear();
    Completed.Clear();
}

}  // namespace game::foundation
