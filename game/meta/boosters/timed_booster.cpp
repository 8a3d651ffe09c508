// Timed booster effects.
#include "game/meta/boosters/timed_booster.h"

#include "game/foundation/executable.h"

namespace game::meta {

// Runs an effect for a set time. Use switches it on, starts one schedule for the progress and one
// for the end, and waits on a completion source. The timer and Dispose both end the effect by
// disposing the same cancelation, whose action is End, and End switches the effect off and
// releases the waiting Use.
TimedBooster::TimedBooster(BoosterID id, float duration) : Booster(id), _duration(duration) {
    _isAvailable.SetValue(true);
}

TimedBooster::~TimedBooster() {
    // Nothing scheduled may call back into a booster that is gone.
    if (_timer) _timer->Dispose();
    if (_progress) _progress->Dispose();
    if (_ended) _ended->TrySetCanceled();
}

void TimedBooster::CheckAvailability() {
    // IsUsableHere comes last, so it is not called while the booster is locked or running.
    _isAvailable.SetValue(!_isLocked.Value() && !_isActive.Value() && IsUsableHere());
}

engine::tasks::Task<void> TimedBooster::Use() {
    if (!TakeTarget() || _isActive.Value() || !_isAvailable.Value()) co_return;
    SwitchEffect(true);
    _isActive.SetValue(true);
    _isAvailable.SetValue(false);
    _workProgress.SetValue(0.0f);
    _progress = foundation::Executable::Lerp01(_duration, [this](float p) { _workProgress.SetValue(p); });
    engine::tasks::CompletionSource<void> ended;
    // The member is a second handle to the same completion: End completes it through the member
    // while this coroutine waits on its task.
    _ended = ended;
    _cancelation = engine::rx::Disposable::Create([this] { End(); });
    _timer = foundation::Executable::Delay(_duration, [this] {
        if (_cancelation) _cancelation->Dispose();
    });
    engine::tasks::Task<void> effect = ended.Task();
    co_await effect;
}

void TimedBooster::End() {
    // Both schedules are stopped first, so after an early end neither can act on a later use.
    if (_timer) _timer->Dispose();
    if (_progress) _progress->Dispose();
    SwitchEffect(false);
    _isActive.SetValue(false);
    _isAvailable.SetValue(!_isLocked.Value());
    // Last: the awaiting use resumes inside this call.
    if (auto ended = std::exchange(_ended, std::nullopt)) ended->TrySetResult();
}

void TimedBooster::Dispose() {
    if (_timer) _timer->Dispose();
    if (_cancelation) _cancelation->Dispose();
}

}  // namespace game::meta
