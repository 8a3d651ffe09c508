// Timeline tracks and markers.
#include "engine/anim/timeline.h"

#include <algorithm>

namespace engine::anim {

void Timeline::AddFloatTrack(AnimationCurve curve, std::function<void(float)> apply) {
    _tracks.push_back({std::move(curve), std::move(apply)});
}

void Timeline::AddMarker(float time, std::function<void()> action) {
    _markers.push_back({time, std::move(action)});
    // FireMarkers walks the list in order, so it must stay sorted by time; the stable sort keeps
    // markers with equal times in the order they were added.
    std::stable_sort(_markers.begin(), _markers.end(),
                     [](const Marker& a, const Marker& b) { return a.time < b.time; });
}

float Timeline::Duration() const {
    // Negative means no length was set; an explicit 0 is honoured.
    if (_duration >= 0) return _duration;
    float d = 0;
    for (auto& t : _tracks)
        if (!t.curve.Keys().empty()) d = std::max(d, t.curve.Keys().back().time);
    for (auto& m : _markers) d = std::max(d, m.time);
    return d;
}

void Timeline::Evaluate(double t) const {
    for (auto& track : _tracks)
        if (track.apply) track.apply(track.curve.Evaluate(static_cast<float>(t)));
}

void Timeline::FireMarkers(double from, double to, bool includeFrom) const {
    for (auto& m : _markers) {
        // Leaving out the start keeps a marker from running twice: at 1.0 it runs in the step 0.5
        // to 1.0 and not in 1.0 to 1.5.
        const bool after = includeFrom ? m.time >= from : m.time > from;
        if (after && m.time <= to && m.action) m.action();
    }
}

}  // namespace engine::anim
