// Plays a timeline on the scaled game clock: play, pause, stop, its state, time and duration.
#pragma once

#include <memory>

#include "engine/anim/timeline.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine::anim {

enum class PlayState { Paused = 0, Playing = 1 };

// Playback advances in the component's Update by the frame's scaled delta, so a director played during a
// frame first moves on the next one. At the end it writes the last values, stops and rewinds to 0.
class PlayableDirector final : public Component {
public:
    void SetTimeline(std::shared_ptr<Timeline> timeline) { _timeline = std::move(timeline); }
    const std::shared_ptr<Timeline>& GetTimeline() const { return _timeline; }

    // From the current time (0 after a stop or the end); a playing director is left as it is.
    void Play();
    // Holds the current time and values.
    void Pause();
    // Back to time 0 with the values of time 0, not playing.
    void Stop();
    PlayState State() const { return _state; }
    double Time() const { return _time; }
    // Moves the playhead and writes the values there.
    void SetTime(double t);
    double Duration() const { return _timeline ? _timeline->Duration() : 0.0; }
    // Raised when playback reaches the end.
    Event<> Stopped;

    void Update() override;

private:
    std::shared_ptr<Timeline> _timeline;
    PlayState _state = PlayState::Paused;
    double _time = 0;
};

}  // namespace engine::anim
