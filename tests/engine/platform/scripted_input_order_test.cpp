// Scripts that list their gestures out of time order, overlap in any order, or ask for endless events.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/scripted_input.h"

namespace {

using namespace engine::platform;

std::string Script(const std::vector<std::string>& events) {
    return "{\"events\": [" + fmt::format("{}", fmt::join(events, ",")) + "]}";
}

std::string Drag(int frame, int frames, int finger = 0) {
    return fmt::format(
        R"({{"frame": {}, "finger": {}, "drag": {{"from": [0, 0], "to": [{}, 0], "frames": {}}}}})", frame,
        finger, frames, frames);
}

std::string Tap(int frame, int finger = 0) {
    return fmt::format(R"({{"frame": {}, "finger": {}, "tap": [1, 2]}})", frame, finger);
}

// Every event of frames 1 to last, frame by frame; within a frame by finger (fingers of one frame come in
// the order their gestures are listed).
std::vector<std::pair<int, PlatformEvent>> All(const ScriptedInput& s) {
    std::vector<std::pair<int, PlatformEvent>> out;
    for (int f = 1; f <= s.LastFrame(); ++f) {
        std::vector<PlatformEvent> events;
        s.EventsForFrame(f, events);
        std::stable_sort(events.begin(), events.end(), [](const PlatformEvent& a, const PlatformEvent& b) {
            return a.pointerId < b.pointerId;
        });
        for (auto& e : events) out.push_back({f, e});
    }
    return out;
}

TEST(ScriptedInputOrder, GesturesListedInAnyOrderPlayAsIfListedInTimeOrder) {
    const std::vector<std::string> inOrder = {Drag(10, 5), Tap(11, 1), Drag(20, 3), Tap(21, 1),
                                              Drag(30, 2, 2)};
    ScriptedInput expected;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(Script(inOrder), "a.json", expected, error)) << error;
    ASSERT_EQ(All(expected).size(), 7u + 2 + 5 + 2 + 4);

    std::vector<std::string> listed = inOrder;
    std::sort(listed.begin(), listed.end());
    do {
        ScriptedInput s;
        ASSERT_TRUE(ScriptedInput::Parse(Script(listed), "a.json", s, error)) << error;
        EXPECT_EQ(All(s), All(expected)) << Script(listed);
        EXPECT_EQ(s.LastFrame(), 33);
    } while (std::next_permutation(listed.begin(), listed.end()));

    // Gestures added one by one, latest first, land in the same places.
    ScriptedInput added;
    added.AddDrag(30, {0, 0}, {2, 0}, 2, 2);
    added.AddTap(21, {1, 2}, 1);
    added.AddDrag(20, {0, 0}, {3, 0}, 3);
    added.AddTap(11, {1, 2}, 1);
    added.AddDrag(10, {0, 0}, {5, 0}, 5);
    EXPECT_EQ(All(added), All(expected));
}

TEST(ScriptedInputOrder, OverlapsOfOneFingerAreFoundWhateverTheOrder) {
    struct Case {
        std::vector<std::string> events;
        const char* error;  // null: accepted
    };
    const Case cases[] = {
        {{Drag(200000, 100000), Drag(1, 100000)}, nullptr},  // last-first, touching nothing
        {{Drag(50, 10), Drag(1, 10), Tap(30)}, nullptr},
        {{Drag(50, 10), Drag(1, 100)}, "events[1]: overlaps another gesture of finger 0 (frames 50-61)"},
        {{Drag(1, 100), Tap(40), Drag(200, 5)},
         "events[1]: overlaps another gesture of finger 0 (frames 1-102)"},
        {{Tap(7), Tap(8), Tap(1)}, "events[1]: overlaps another gesture of finger 0 (frames 7-8)"},
        {{Tap(7, 1), Tap(7, 2), Tap(8, 3)}, nullptr},  // other fingers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Script(c.events));
        ScriptedInput s;
        std::string error;
        const bool ok = ScriptedInput::Parse(Script(c.events), "a.json", s, error);
        EXPECT_EQ(ok, c.error == nullptr) << error;
        if (c.error) {
            EXPECT_EQ(error, std::string("a.json: ") + c.error);
        }
    }
}

TEST(ScriptedInputOrder, AFewBytesCannotAskForEndlessEvents) {
    // Ten drags of 100,000 frames each, one after the other on one finger: a million pointer events and more.
    std::vector<std::string> drags;
    for (int i = 0; i < 10; ++i) drags.push_back(Drag(1 + i * 100002, 100000));
    ScriptedInput s;
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(Script(drags), "a.json", s, error));
    EXPECT_EQ(error, "a.json: events[9]: the script makes more than 1000000 pointer events");
    drags.pop_back();
    EXPECT_TRUE(ScriptedInput::Parse(Script(drags), "a.json", s, error)) << error;
}

}  // namespace
