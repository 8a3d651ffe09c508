// A timeline asset: tracks of keyed float values and callbacks at given times, played by a PlayableDirector.
#pragma once

#include <functional>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine::anim {

class Timeline {
public:
    struct FloatTrack {
        AnimationCurve curve;
        std::function<void(float)> apply;
    };
    struct Marker {
        float time = 0;
        std::function<void()> action;
    };

    // The track's value is written on every evaluation while the timeline plays.
    void AddFloatTrack(AnimationCurve curve, std::function<void(float)> apply);
    // Runs once each time playback passes the time (time 0 runs when playback starts from the beginning).
    void AddMarker(float time, std::function<void()> action);

    // The explicit length, else the latest key or marker time.
    float Duration() const;
    void SetDuration(float seconds) { _duration = seconds; }

    // Writes every track's value at t.
    void Evaluate(double t) const;
    // Runs the markers in (from, to], and those at `from` too when includeFrom.
    void FireMarkers(double from, double to, bool includeFrom) const;

    const std::vector<FloatTrack>& FloatTracks() const { return _tracks; }
    const std::vector<Marker>& Markers() const { return _markers; }

private:
    std::vector<FloatTrack> _tracks;
    std::vector<Marker> _markers;
    float _duration = -1;
};

}  // namespace engine::anim
