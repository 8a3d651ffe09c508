// Handle to a running tween: configure it, listen to it, pause or kill it. Safe to keep after it ended.
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/tasks/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_target.h"

namespace engine::tween {

// Shares ownership of the tween with the manager, so a handle never dangles: once the tween has
// completed or been killed every call is a harmless no-op and IsActive() is false. An empty handle
// behaves the same. Settings are meant to be made on the frame the tween is created (it first moves
// on the next frame); the setters return the handle for chaining.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    Tween SetEase(Ease ease);
    // The curve maps linear progress 0..1 to eased progress; its keys should run over 0..1.
    Tween SetEase(const anim::AnimationCurve& curve);
    // Seconds before the tween starts, on the same clock as the tween. Start values are read then.
    Tween SetDelay(float seconds);
    // loops: total cycles, -1 for ever (0 counts as 1).
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: real time, unaffected by the time scale. False (the default): scaled game time.
    Tween SetUpdate(bool ignoreTimeScale);
    // Bound to an object: the tween stops silently (no callback) once the object is freed, and
    // Tweens::Kill(target) finds it. Transform tweens are bound to their transform already.
    Tween SetTarget(TweenTarget target);

    // Callbacks replace the previous one of their kind. OnPlay: when it starts after its delay and
    // when Play() resumes it. OnUpdate: after each frame's value is written. OnComplete: when it
    // reaches its end (not for endless loops unless completed by Kill(true)). OnKill: whenever it
    // ends, completed or killed, but not when its target is gone.
    Tween OnPlay(std::function<void()> fn);
    Tween OnUpdate(std::function<void()> fn);
    Tween OnComplete(std::function<void()> fn);
    Tween OnKill(std::function<void()> fn);
    // Raised on completion after OnComplete, for any number of listeners (awaiters, processes).
    Event<>& Completed();
    // Completes when the tween ends for any reason (completed, killed, or its target gone); at once
    // for an empty or finished handle.
    tasks::Task<void> AwaitCompletion() const;

    // complete = false: the value stays where it is, OnComplete does not run.
    // complete = true: the value jumps to its end and OnComplete runs.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsValid() const { return _core != nullptr; }
    // Neither completed nor killed (a delayed or paused tween is active).
    bool IsActive() const { return _core && _core->active; }
    // Active and not paused.
    bool IsPlaying() const { return IsActive() && !_core->paused; }
    bool IsComplete() const { return _core && _core->complete; }
    // Seconds of one cycle, or of all cycles (infinite for endless loops); the delay is not included.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended.
    float Elapsed() const;

    bool operator==(const Tween& o) const { return _core == o._core; }

    // For the tween module itself (sequences, the manager).
    const std::shared_ptr<detail::TweenCore>& CoreHandle() const { return _core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine::tween
