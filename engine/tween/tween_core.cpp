// Shared timing of every tween.
#include "engine/tween/tween_core.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"

namespace engine::tween::detail {

// Runs a tween's life along one clock. Advance adds time, waits out the delay, begins the tween
// once, then renders a position within the current cycle or finishes. Completion and kills both
// deactivate the tween before their end callbacks and raise ended last.
double TweenCore::PlayLength() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * LoopCount();
}

int TweenCore::CurrentLoop() const {
    if (duration <= 0) return 0;
    double k = std::floor(Elapsed() / duration);
    if (!Endless()) k = std::min(k, static_cast<double>(LoopCount() - 1));
    // Capped before the cast, because converting a double beyond the int range is undefined.
    return k > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(k);
}

float TweenCore::EasedProgress(float linear) const {
    if (curve) return curve->Evaluate(linear);
    return Evaluate(ease, linear);
}

void TweenCore::Fire(const std::function<void()>& fn) {
    if (fn) Engine::Guard(fn, "tween callback");
}

bool TweenCore::Begin() {
    // Set before Startup and onPlay, so a Kill(true) made from onPlay goes to Finish and does not
    // begin again.
    started = true;
    if (!Startup()) {
        KillSilently();
        return false;
    }
    if (!paused) Fire(onPlay);
    return active;
}

void TweenCore::Advance(double dt) {
    if (!active) return;
    if (dt > 0) total += dt;
    if (total + kTimeTolerance < delay) return;
    if (!started && !Begin()) return;
    double elapsed = Elapsed();
    if (!Endless() && elapsed + kTimeTolerance >= PlayLength()) {
        Finish();
        return;
    }
    if (duration <= 0) {
        Render(0, 0, true);  // endless and zero-length: held at the end value
    } else {
        int loop = CurrentLoop();
        // With duration 2 and 5 seconds elapsed, the loop is 2 and the position 1.
        double position = elapsed - static_cast<double>(loop) * duration;
        if (position < 0) position = 0;
        if (position > duration) position = duration;
        Render(position, loop, false);
    }
    if (active) Fire(onUpdate);
}

void TweenCore::Finish() {
    Render(duration, Endless() ? CurrentLoop() : LoopCount() - 1, true);
    if (!active) return;
    Fire(onUpdate);
    if (!active) return;  // killed by its own update callback
    complete = true;
    // From here on a Kill made inside the callbacks below returns at once, so the ending cannot
    // run twice.
    Deactivate();
    Fire(onComplete);
    Engine::Guard([this] { completed.Invoke(); }, "tween callback");
    Fire(onKill);
    RaiseEnded();
}

void TweenCore::Kill(bool completeIt) {
    if (!active) return;
    if (completeIt) {
        if (!target.IsAlive()) {
            KillSilently();
            return;
        }
        // A tween still in its delay must take its start values before Finish can render the end.
        if (!started && !Begin()) return;
        Finish();
        return;
    }
    Deactivate();
    Fire(onKill);
    RaiseEnded();
}

void TweenCore::RaiseEnded() {
    // Moved to a local first, so a handler that adds to ended does not alter the list being
    // invoked.
    Event<> handlers = std::move(ended);
    Engine::Guard([&] { handlers.Invoke(); }, "tween callback");
}

void TweenCore::Deactivate() {
    if (!active) return;
    active = false;
    OnEnded();
}

void TweenCore::Play() {
    if (!active || !paused) return;
    paused = false;
    // Before the start nothing fires here, since Begin will fire onPlay itself.
    if (started) Fire(onPlay);
}

}  // namespace engine::tween::detail
