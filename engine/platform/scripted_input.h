// Drags and taps at given frames, read from a small JSON file, replayed as the same pointer events a mouse
// gives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/platform_event.h"

namespace engine::platform {

// The format:
//   {"events": [{"frame": 10, "drag": {"from": [100, 400], "to": [300, 400], "frames": 6}},
//               {"frame": 40, "tap": [200, 300]}]}
// Positions are screen pixels with the origin at the bottom-left corner; "frame" is the engine frame
// number (Time::FrameCount, 1 for the first frame). An optional "finger" (0-9, default 0) lets gestures
// overlap, e.g. for a pinch. A drag presses at "from" on its frame, moves in "frames" equal steps on the
// following frames and releases at "to" one frame later; a tap presses on its frame and releases on the next.
// Gestures may be listed in any order; those of one finger may not overlap in time. A script makes at most a
// million pointer events.
class ScriptedInput {
public:
    // False with a message naming the source and the fault on bad input.
    static bool Parse(const std::string& text, const std::string& sourceName, ScriptedInput& out,
                      std::string& error);
    static bool LoadFile(const std::string& path, ScriptedInput& out, std::string& error);

    // Appends the events of one frame in their order.
    void EventsForFrame(int frame, std::vector<PlatformEvent>& out) const;
    // Frame of the last event, 0 when empty.
    int LastFrame() const { return _events.empty() ? 0 : _events.back().first; }
    bool Empty() const { return _events.empty(); }

    void AddDrag(int frame, Vector2 from, Vector2 to, int steps, int finger = 0);
    void AddTap(int frame, Vector2 at, int finger = 0);

private:
    static void AppendDrag(std::vector<std::pair<int, PlatformEvent>>& out, int frame, Vector2 from,
                           Vector2 to, int steps, int finger);
    static void AppendTap(std::vector<std::pair<int, PlatformEvent>>& out, int frame, Vector2 at, int finger);
    // Sorts the new events by frame and merges them in after the events already there of each frame.
    void Merge(std::vector<std::pair<int, PlatformEvent>> events);
    std::vector<std::pair<int, PlatformEvent>> _events;  // sorted by frame, stable
};

}  // namespace engine::platform
