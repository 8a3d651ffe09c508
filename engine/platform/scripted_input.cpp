// Parsing and replay of scripted drags and taps.
#include "engine/platform/scripted_input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/serial/json_parse.h"

namespace engine::platform {

namespace {

using Json = nlohmann::json;

// Expands drags and taps into one flat list of frame and event pairs, from which EventsForFrame
// picks those of a frame. Parse checks each gesture, expands it through AppendDrag or AppendTap,
// looks for overlaps per finger and merges everything once at the end. AddDrag and AddTap share
// the expansion but merge at once, without the checks Parse makes. The lookup depends on _events
// being sorted by frame, so new events have to enter through Merge.
bool ReadPoint(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    // A number too large for a float, such as 1e39, becomes infinity in the conversion and is
    // refused here.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Accepts JSON integers only, so 10.0 is refused. On failure out keeps its value, which is how an
// absent or bad field leaves the caller's default alone.
bool ReadWhole(const Json& j, int lo, int hi, int& out) {
    if (!j.is_number_integer()) return false;
    // An unsigned value above the int64_t range wraps to a negative one, which the test against lo
    // refuses as long as lo is not negative; the callers pass 0 or 1.
    auto v = j.get<int64_t>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Keeps frame arithmetic inside int: the latest release is at 100000000 + 100000 + 1.
constexpr int kMaxFrame = 100000000;
constexpr int kMaxFinger = 9;
// About 4.6 hours of a finger never at rest, at 60 frames a second: far beyond any script, and a bound on
// what a few bytes of script may make the game hold.
constexpr size_t kMaxEvents = 1000000;

}  // namespace

void ScriptedInput::Merge(std::vector<std::pair<int, PlatformEvent>> events) {
    // Stable by frame: events of one frame keep the order they were added in. Appending and merging keeps
    // a whole script linear, however its gestures are listed.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Marks where the old sorted run ends. It is an offset, not an iterator, because the insert
    // may reallocate.
    const auto middle = static_cast<std::ptrdiff_t>(_events.size());
    _events.insert(_events.end(), std::make_move_iterator(events.begin()),
                   std::make_move_iterator(events.end()));
    // For equal frames inplace_merge puts the first run ahead, so events added earlier are
    // replayed earlier.
    std::inplace_merge(_events.begin(), _events.begin() + middle, _events.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
}

void ScriptedInput::AppendDrag(std::vector<std::pair<int, PlatformEvent>>& out, int frame, Vector2 from,
                               Vector2 to, int steps, int finger) {
    using T = PlatformEvent::Type;
    // AddDrag passes steps unchecked; with at least one, the pointer reaches its end by a move
    // before it is released.
    steps = std::max(1, steps);
    out.push_back({frame, PlatformEvent::Pointer(T::PointerDown, finger, from)});
    // Starts at 1 because the press already covers the start point. A drag at frame 10 from x 100
    // to x 300 in 6 steps moves on frames 11 to 16, through about 133.3 and 166.7 up to 300, and
    // is released on frame 17.
    for (int k = 1; k <= steps; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(steps);
        out.push_back(
            {frame + k, PlatformEvent::Pointer(T::PointerMove, finger, Vector2::Lerp(from, to, t))});
    }
    out.push_back({frame + steps + 1, PlatformEvent::Pointer(T::PointerUp, finger, to)});
}

void ScriptedInput::AppendTap(std::vector<std::pair<int, PlatformEvent>>& out, int frame, Vector2 at,
                              int finger) {
    using T = PlatformEvent::Type;
    out.push_back({frame, PlatformEvent::Pointer(T::PointerDown, finger, at)});
    out.push_back({frame + 1, PlatformEvent::Pointer(T::PointerUp, finger, at)});
}

void ScriptedInput::AddDrag(int frame, Vector2 from, Vector2 to, int steps, int finger) {
    std::vector<std::pair<int, PlatformEvent>> events;
    AppendDrag(events, frame, from, to, steps, finger);
    Merge(std::move(events));
}

void ScriptedInput::AddTap(int frame, Vector2 at, int finger) {
    std::vector<std::pair<int, PlatformEvent>> events;
    AppendTap(events, frame, at, finger);
    Merge(std::move(events));
}

void ScriptedInput::EventsForFrame(int frame, std::vector<PlatformEvent>& out) const {
    // Keeps no replay position, so frames can be asked for in any order or more than once.
    auto it = std::lower_bound(_events.begin(), _events.end(), frame,
                               [](const std::pair<int, PlatformEvent>& p, int f) { return p.first < f; });
    for (; it != _events.end() && it->first == frame; ++it) out.push_back(it->second);
}

bool ScriptedInput::Parse(const std::string& text, const std::string& sourceName, ScriptedInput& out,
                          std::string& error) {
    auto fail = [&](const std::string& why) {
        error = fmt::format("{}: {}", sourceName, why);
        return false;
    };
    Json root;
    // The JSON parser fills in error itself, so its message is passed on as it is.
    if (!serial::TryParseJsonAs(text, sourceName, root, error)) return false;
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
        return fail("expected an object with an \"events\" array");

    // Gestures of one finger may not overlap (a press while pressed means nothing). The file may list them
    // in any order: the spans are sorted once and swept, and the events sorted once at the end.
    struct Span {
        // Both ends are inclusive: the frame of the press and the frame of the release.
        int first, last;
        size_t index;
    };
    std::map<int, std::vector<Span>> spans;
    std::vector<std::pair<int, PlatformEvent>> made;
    const Json& events = root["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        std::string where = fmt::format("events[{}]", i);
        if (!e.is_object()) return fail(where + " is not an object");
        int frame = 0;
        if (!e.contains("frame") || !ReadWhole(e["frame"], 1, kMaxFrame, frame))
            return fail(where + ": \"frame\" must be a whole number from 1");
        int finger = 0;
        if (e.contains("finger") && !ReadWhole(e["finger"], 0, kMaxFinger, finger))
            return fail(where + ": \"finger\" must be a whole number from 0 to 9");
        bool isDrag = e.contains("drag"), isTap = e.contains("tap");
        // Equal flags mean that both are present or neither is.
        if (isDrag == isTap) return fail(where + ": needs exactly one of \"drag\" or \"tap\"");
        Vector2 from, to;
        int steps = 0;
        if (isDrag) {
            const Json& d = e["drag"];
            if (!d.is_object()) return fail(where + ": \"drag\" must be an object");
            if (!d.contains("from") || !ReadPoint(d["from"], from))
                return fail(where + ": drag \"from\" must be two numbers");
            if (!d.contains("to") || !ReadPoint(d["to"], to))
                return fail(where + ": drag \"to\" must be two numbers");
            if (!d.contains("frames") || !ReadWhole(d["frames"], 1, 100000, steps))
                return fail(where + ": drag \"frames\" must be a whole number from 1");
        } else if (!ReadPoint(e["tap"], from)) {
            return fail(where + ": \"tap\" must be two numbers");
        }
        // The same arithmetic as in AppendDrag and AppendTap, and it has to change with them: a
        // 6-step drag at frame 10 ends at 17, a tap at 40 ends at 41.
        const int last = isDrag ? frame + steps + 1 : frame + 1;
        // A gesture makes one event for each frame of its span, so the drag over 10 to 17 counts
        // 8. Testing before the expansion keeps the list from growing past the limit.
        if (made.size() + static_cast<size_t>(last - frame + 1) > kMaxEvents)
            return fail(fmt::format("{}: the script makes more than {} pointer events", where, kMaxEvents));
        spans[finger].push_back({frame, last, i});
        if (isDrag)
            AppendDrag(made, frame, from, to, steps, finger);
        else
            AppendTap(made, frame, from, finger);
    }
    for (auto& [finger, list] : spans) {
        // The index settles equal starts, since std::sort promises no order for them and the error
        // message depends on it.
        std::sort(list.begin(), list.end(), [](const Span& a, const Span& b) {
            return a.first != b.first ? a.first < b.first : a.index < b.index;
        });
        // The span reaching furthest so far: any later start at or before its end overlaps it.
        const Span* reach = nullptr;
        for (const Span& s : list) {
            // Sharing a single frame is already an overlap: after a tap on frames 40 and 41 the
            // same finger can press again from 42.
            if (reach && s.first <= reach->last) {
                // The message blames the gesture listed later in the file, which need not be the
                // later one in time, and gives the frames of the other.
                const Span& later = s.index > reach->index ? s : *reach;
                const Span& other = s.index > reach->index ? *reach : s;
                return fail(fmt::format("events[{}]: overlaps another gesture of finger {} (frames {}-{})",
                                        later.index, finger, other.first, other.last));
            }
            if (!reach || s.last > reach->last) reach = &s;
        }
    }
    ScriptedInput result;
    // On a shared frame, events of different fingers follow the order of the file.
    result.Merge(std::move(made));
    // Assigned only after every check has passed, so a failed parse leaves the caller's script as
    // it was.
    out = std::move(result);
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path, ScriptedInput& out, std::string& error) {
    std::string text, why;
    if (!ReadWholeFile(path, text, why)) {
        error = fmt::format("{}: cannot open the file", path);
        return false;
    }
    return Parse(text, path, out, error);
}

}  // namespace engine::platform
