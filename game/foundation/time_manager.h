// Slow motion: lowers the engine time scale for a while, optionally with a real-time transition.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/reactive_property.h"

namespace game::foundation {

// One per engine; the static operations act on the current engine's. Everything it schedules runs on
// real time, so slow motion does not slow itself down.
class TimeManager final : public engine::EngineService {
public:
    // One slow-motion period.
    class TimeState : public std::enable_shared_from_this<TimeState> {
    public:
        // A period without an end of its own.
        static std::shared_ptr<TimeState> Permanent(float targetScale, float transitionDuration = 0);
        // A period that restores normal time after duration + transitionDuration seconds of real time.
        static std::shared_ptr<TimeState> Timed(float targetScale, float duration,
                                                float transitionDuration = 0);
        TimeState(const TimeState&) = delete;
        TimeState& operator=(const TimeState&) = delete;

        bool IsTransitionCompleted() const { return _isTransitionCompleted; }
        bool IsPermanent() const { return _isPermanent; }
        float TargetScale() const { return _targetScale; }
        bool IsDisposed() const { return _isDisposed; }
        // The engine time scale itself.
        float Scale() const;
        void SetScale(float scale);
        // Progress 0..1 of the transition to the target scale.
        engine::rx::Observable<float> TransitionProcess() const { return _transition.AsObservable(); }
        // Real seconds of the period passed.
        engine::rx::Observable<float> Timer() const { return _timer.AsObservable(); }

        // Cancels the transition and the end of the period and ends both streams; without keepScale it
        // also restores normal time. Only the first call does anything.
        void Dispose(bool keepScale);

    private:
        struct Token {};

    public:
        TimeState(Token, float targetScale, float transitionDuration);

    private:
        void Start(float transitionDuration);
        void StartEnd(float duration, float transitionDuration);

        bool _isDisposed = false;
        engine::rx::ReactiveProperty<float> _transition{0.0f};
        engine::rx::ReactiveProperty<float> _timer{0.0f};
        engine::rx::CompositeDisposable _disposables;
        bool _isTransitionCompleted = false;
        bool _isPermanent = true;
        float _targetScale = 1.0f;
    };

    TimeManager() = default;
    static TimeManager& Instance();

    // Starts a timed period at targetTimeScale (0.01..0.99) held for slowDuration (at least 0.1 s) after
    // a transition of transitionDuration. A period already running is replaced: it ends keeping the
    // current scale, and the new transition starts from there. Arguments out of range throw
    // std::out_of_range before anything changes.
    static void Slow(float targetTimeScale, float slowDuration, float transitionDuration = 0);
    // Ends any period at once: scale 1, then TimeNormolized.
    static void Normolize();
    // A period exists and the time scale is below 1.
    static bool IsInSlow();
    static std::shared_ptr<TimeState> CurrentState() { return Instance()._currentState; }

    // A new period has begun.
    engine::Event<std::shared_ptr<TimeState>> TimeChanged;
    // Normal time is back.
    engine::Event<> TimeNormolized;
    // The engine time scale as slow motion sets it: at once, at every transition step and back to 1.
    // Sound pitch follows this.
    engine::Event<float> TimeScaleChanged;

private:
    void ApplyScale(float scale);

    std::shared_ptr<TimeState> _currentState;
};

}  // namespace game::foundation
