// Timeline playback on the game clock.
#include "engine/anim/playable_director.h"

#include "engine/core/time.h"

namespace engine::anim {

namespace {
// In seconds. Summed frame deltas can land a hair short of the duration; with this slack a time of
// 0.9999995 in a timeline of length 1 already counts as the end.
constexpr double kEndTolerance = 1e-6;
}

void PlayableDirector::Play() {
    if (_state == PlayState::Playing || !_timeline) return;
    _state = PlayState::Playing;
    // Update runs markers after its starting time only, so one at time 0 would be missed if it
    // were not run here.
    if (_time <= 0) _timeline->FireMarkers(0, 0, true);
    _timeline->Evaluate(_time);
}

void PlayableDirector::Pause() {
    _state = PlayState::Paused;
}

void PlayableDirector::Stop() {
    _state = PlayState::Paused;
    _time = 0;
    if (_timeline) _timeline->Evaluate(0);
}

void PlayableDirector::SetTime(double t) {
    _time = t < 0 ? 0 : t;
    if (_timeline) _timeline->Evaluate(_time);
}

void PlayableDirector::Update() {
    if (_state != PlayState::Playing || !_timeline) return;
    // Keep the timeline alive through callbacks that might replace it.
    std::shared_ptr<Timeline> timeline = _timeline;
    const double duration = timeline->Duration();
    const double from = _time;
    _time += engine::Time::DeltaTime();
    if (_time + kEndTolerance >= duration) {
        _time = duration;
        timeline->Evaluate(duration);
        // Values are written first, so marker actions see the state at the end.
        timeline->FireMarkers(from, duration, false);
        _state = PlayState::Paused;
        // State and time are reset before the event, so a handler can call Play and start again
        // from 0.
        _time = 0;
        Stopped.Invoke();
        return;
    }
    timeline->Evaluate(_time);
    timeline->FireMarkers(from, _time, false);
}

}  // namespace engine::anim
