// Slow motion periods and the return to normal time.
#include "game/foundation/time_manager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "game/foundation/executable.h"

namespace game::foundation {

using engine::Mathf;

namespace {
// A negative or not-a-number transition would shorten the period; it means no transition.
float TransitionOrZero(float transitionDuration) {
    return transitionDuration > 0.0f ? transitionDuration : 0.0f;
}
}  // namespace

TimeManager& TimeManager::Instance() {
    return engine::Engine::Current().Service<TimeManager>();
}

void TimeManager::Slow(float targetTimeScale, float slowDuration, float transitionDuration) {
    // Written as a negated range test so that not-a-number, which fails every comparison, is
    // rejected too.
    if (!(targetTimeScale >= 0.01f && targetTimeScale <= 0.99f))
        throw std::out_of_range(
            fmt::format("Wrong targetTimeScale: {}. It must be in range 0.01 to 0.99", targetTimeScale));
    if (!(slowDuration >= 0.1f))
        throw std::out_of_range(
            fmt::format("Wrong slowDuration: {}. it should be at least 0.1", slowDuration));
    TimeManager& self = Instance();
    // Also while a transition from normal time has not lowered the scale yet: two periods would fight.
    if (self._currentState) std::exchange(self._currentState, nullptr)->Dispose(true);
    // Without a transition, Timed already applies the target scale here, so TimeScaleChanged is
    // raised before TimeChanged.
    auto state = TimeState::Timed(targetTimeScale, slowDuration, transitionDuration);
    self._currentState = state;
    // The local pointer keeps the new period alive even if a handler calls Slow or Normolize and
    // replaces _currentState.
    self.TimeChanged(state);
}

void TimeManager::Normolize() {
    TimeManager& self = Instance();
    // The period is detached first and disposed with keepScale true, because false would lead back
    // into Normolize. When a timed period runs out, its own Dispose(false) calls this method; it
    // is already marked disposed, so the call here returns at once.
    if (auto state = std::exchange(self._currentState, nullptr)) state->Dispose(true);
    self.ApplyScale(1.0f);
    self.TimeNormolized();
}

bool TimeManager::IsInSlow() {
    // The scale test matters early in a transition from normal time: the period exists, but the
    // scale is still 1.
    return Instance()._currentState && engine::Time::TimeScale() < 1.0f;
}

void TimeManager::ApplyScale(float scale) {
    engine::Time::SetTimeScale(scale);
    TimeScaleChanged(engine::Time::TimeScale());
}

TimeManager::TimeState::TimeState(Token, float targetScale, float transitionDuration)
    : _isTransitionCompleted(!(transitionDuration > 0.0f)), _targetScale(targetScale) {}

std::shared_ptr<TimeManager::TimeState> TimeManager::TimeState::Permanent(float targetScale,
                                                                          float transitionDuration) {
    // Start tests for a value of zero or less, which not-a-number would fail, so the duration is
    // normalised before it is used.
    transitionDuration = TransitionOrZero(transitionDuration);
    auto state = std::make_shared<TimeState>(Token{}, targetScale, transitionDuration);
    // Start cannot run inside the constructor: weak_from_this yields an empty pointer until a
    // shared_ptr owns the object.
    state->Start(transitionDuration);
    return state;
}

std::shared_ptr<TimeManager::TimeState> TimeManager::TimeState::Timed(float targetScale, float duration,
                                                                      float transitionDuration) {
    transitionDuration = TransitionOrZero(transitionDuration);
    auto state = std::make_shared<TimeState>(Token{}, targetScale, transitionDuration);
    state->Start(transitionDuration);
    state->StartEnd(duration, transitionDuration);
    state->_isPermanent = false;
    return state;
}

float TimeManager::TimeState::Scale() const {
    return engine::Time::TimeScale();
}
void TimeManager::TimeState::SetScale(float scale) {
    Instance().ApplyScale(scale);
}

void TimeManager::TimeState::Start(float transitionDuration) {
    if (transitionDuration <= 0.0f) {
        SetScale(_targetScale);
        return;
    }
    // Read once, so each step interpolates between fixed ends: from 1 to 0.2, progress 0.5 gives
    // 0.6.
    const float start = Scale();
    const float target = _targetScale;
    // The state owns the subscriptions that hold these callbacks; a strong pointer in them would
    // form a cycle and keep the state alive.
    std::weak_ptr<TimeState> weak = weak_from_this();
    // The scale goes first, so that whoever follows the progress reads the scale of this step.
    _disposables.Add(Executable::Lerp01RealTime(
        transitionDuration,
        [weak, start, target](float p) {
            if (auto self = weak.lock()) {
                self->SetScale(start + Mathf::Clamp01(p) * (target - start));
                self->_transition.SetValue(p);
            }
        },
        [weak, target] {
            if (auto self = weak.lock()) {
                // Set before the last scale and progress values go out, so their handlers already
                // see the transition as completed.
                self->_isTransitionCompleted = true;
                self->SetScale(target);
                self->_transition.SetValue(1.0f);
            }
        }));
}

void TimeManager::TimeState::StartEnd(float duration, float transitionDuration) {
    // The hold is counted from the end of the transition: 2 s after a 0.5 s transition ends at 2.5
    // s.
    const float total = duration + transitionDuration;
    std::weak_ptr<TimeState> weak = weak_from_this();
    _disposables.Add(Executable::Delay(
        total,
        [weak] {
            // The locked pointer also keeps the state alive while Normolize drops the manager's
            // reference to it.
            if (auto self = weak.lock()) self->Dispose(false);
        },
        true));
    _disposables.Add(Executable::Lerp01RealTime(
        total,
        [weak, total](float p) {
            // Turns progress into seconds: 0.4 of a 2.5 s total publishes 1.
            if (auto self = weak.lock()) self->_timer.SetValue(p * total);
        },
        [weak, total] {
            if (auto self = weak.lock()) self->_timer.SetValue(total);
        }));
}

void TimeManager::TimeState::Dispose(bool keepScale) {
    if (_isDisposed) return;
    // Set before any other work, because Normolize below can come back to this method through the
    // manager's pointer.
    _isDisposed = true;
    // The scheduled work is cancelled before the streams end, so that no later step publishes to
    // an ended stream.
    _disposables.Dispose();
    _transition.Dispose();
    _timer.Dispose();
    if (!keepScale) Normolize();
}

}  // namespace game::foundation
