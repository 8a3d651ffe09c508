// Handle to a running tween.
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tasks/completion_source.h"

namespace engine::tween {

// Lets callers configure and control a tween through a handle that shares its core. Setters write
// straight into the core and return another handle to it, and an empty handle skips the work. Kill
// and Play leave the state checks to the core, while AwaitCompletion turns its ended event into a
// task.
Tween Tween::SetEase(Ease ease) {
    if (_core) {
        _core->ease = ease;
        // EasedProgress prefers a curve, so one left over from an earlier call would hide the new
        // ease.
        _core->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(const anim::AnimationCurve& curve) {
    if (_core) _core->curve = std::make_shared<const anim::AnimationCurve>(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (_core) _core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    // Inside a sequence the length is already placed on its timeline.
    if (_core && _core->loopable && !_core->inSequence) {
        // Every negative count is stored as -1; 0 is stored as it is and read as one cycle by
        // LoopCount.
        _core->loops = loops < 0 ? -1 : loops;
        _core->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) {
    if (_core) _core->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween Tween::SetTarget(TweenTarget target) {
    if (_core) _core->target = std::move(target);
    return *this;
}

Tween Tween::OnPlay(std::function<void()> fn) {
    if (_core) _core->onPlay = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) {
    if (_core) _core->onUpdate = std::move(fn);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) {
    if (_core) _core->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnKill(std::function<void()> fn) {
    if (_core) _core->onKill = std::move(fn);
    return *this;
}

Event<>& Tween::Completed() {
    if (_core) return _core->completed;
    static Event<> never;  // an empty handle never completes
    return never;
}

void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}

void Tween::Pause() {
    if (_core && _core->active) _core->paused = true;
}

void Tween::Play() {
    if (_core) _core->Play();
}

float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0;
    // For a 2 second tween with three loops this gives 6 with loops and 2 without.
    return includeLoops ? static_cast<float>(_core->PlayLength()) : _core->duration;
}

float Tween::Elapsed() const {
    return _core ? static_cast<float>(_core->Elapsed()) : 0.0f;
}

tasks::Task<void> Tween::AwaitCompletion() const {
    // The ended event has no later raise to offer an inactive tween, so waiting on it would never
    // finish.
    if (!IsActive()) return tasks::CompletedTask();
    tasks::CompletionSource<void> source;
    // Listens to ended, not completed, so a kill or a lost target also releases the awaiter.
    _core->ended.Add([source] { source.TrySetResult(); });
    return source.Task();
}

}  // namespace engine::tween
