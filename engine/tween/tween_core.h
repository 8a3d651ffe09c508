// Shared timing of every tween (delay, loops, ease, callbacks); internal to the tween module.
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace engine::tween {

// How a looping tween starts its next cycle.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // backwards, then forwards, ...
    Incremental,  // from where the last cycle ended, by the same change
};

namespace detail {

// Float sums of frame deltas drift; a tween counts as at its end within this many seconds.
inline constexpr double kTimeTolerance = 1e-6;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings, fixed before the first frame.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const anim::AnimationCurve> curve;  // replaces ease when set
    bool ignoreTimeScale = false;
    TweenTarget target;
    std::function<void()> onPlay, onUpdate, onComplete, onKill;
    Event<> completed;
    // Raised once when the tween stops for any reason, after its callbacks (awaiters listen here).
    Event<> ended;

    // State.
    bool active = true;
    bool paused = false;
    bool started = false;  // the delay is over and the start values are taken
    bool complete = false;
    bool inSequence = false;
    bool loopable = true;  // sequences play once
    int createdFrame = -1;
    double total = 0;  // time on the tween's clock since it was created, delay included

    bool Endless() const { return loops < 0; }
    int LoopCount() const { return loops == 0 ? 1 : loops; }
    // Length without the delay: duration × loops (infinite for endless loops).
    double PlayLength() const;
    double FullLength() const { return delay + PlayLength(); }
    double Elapsed() const { return total > delay ? total - delay : 0.0; }

    // Moves the tween dt seconds on along its own clock. The caller checks the target first.
    void Advance(double dt);
    // complete: jump to the end value first and run the completion callbacks.
    void Kill(bool complete);
    // Ends without any callback (the target is gone).
    void KillSilently() {
        Deactivate();
        RaiseEnded();
    }
    void Play();

protected:
    // Takes the start values when the delay is over; false ends the tween silently.
    virtual bool Startup() { return true; }
    // Writes the value at position 0..duration of cycle `loop`; `final` asks for the exact end value.
    virtual void Render(double position, int loop, bool final) = 0;
    // Runs once when the tween stops being active, for whatever reason.
    virtual void OnEnded() {}
    void RaiseEnded();
    float EasedProgress(float linear) const;
    static void Fire(const std::function<void()>& fn);

private:
    void Deactivate();
    bool Begin();
    void Finish();
    int CurrentLoop() const;
};

}  // namespace detail
}  // namespace engine::tween
