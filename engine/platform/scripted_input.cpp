// Parsing and replay of scripted drags and taps.
#include "engine/platform/scripted_input.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::platform {

namespace {

using Json = nlohmann::json;

bool ReadPoint(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool ReadWhole(const Json& j, int lo, int hi, int& out) {
    if (!j.is_number_integer()) return false;
    auto v = j.get<int64_t>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

constexpr int kMaxFrame = 100000000;
constexpr int kMaxFinger = 9;

}  // namespace

void ScriptedInput::Add(int frame, PlatformEvent e) {
    auto it = std::upper_bound(_events.begin(), _events.end(), frame,
                               [](int f, const std::pair<int, PlatformEvent>& p) { return f < p.first; });
    _events.insert(it, {frame, e});
}

void ScriptedInput::AddDrag(int frame, Vector2 from, Vector2 to, int steps, int finger) {
    using T = PlatformEvent::Type;
    steps = std::max(1, steps);
    Add(frame, PlatformEvent::Pointer(T::PointerDown, finger, from));
    for (int k = 1; k <= steps; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(steps);
        Add(frame + k, PlatformEvent::Pointer(T::PointerMove, finger, Vector2::Lerp(from, to, t)));
    }
    Add(frame + steps + 1, PlatformEvent::Pointer(T::PointerUp, finger, to));
}

void ScriptedInput::AddTap(int frame, Vector2 at, int finger) {
    using T = PlatformEvent::Type;
    Add(frame, PlatformEvent::Pointer(T::PointerDown, finger, at));
    Add(frame + 1, PlatformEvent::Pointer(T::PointerUp, finger, at));
}

void ScriptedInput::EventsForFrame(int frame, std::vector<PlatformEvent>& out) const {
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
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array())
        return fail("expected an object with an \"events\" array");

    ScriptedInput result;
    // Gestures of one finger may not overlap (a press while pressed means nothing); the file may list
    // them in any order, so whole intervals are compared.
    std::map<int, std::vector<std::pair<int, int>>> spans;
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
        int last = isDrag ? frame + steps + 1 : frame + 1;
        for (auto [a, b] : spans[finger])
            if (frame <= b && a <= last)
                return fail(fmt::format("{}: overlaps another gesture of finger {} (frames {}-{})", where,
                                        finger, a, b));
        spans[finger].push_back({frame, last});
        if (isDrag)
            result.AddDrag(frame, from, to, steps, finger);
        else
            result.AddTap(frame, from, finger);
    }
    out = std::move(result);
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path, ScriptedInput& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot open the file", path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, out, error);
}

}  // namespace engine::platform
