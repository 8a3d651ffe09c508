// Scripted drags and taps: the file format, its errors, and replay identical to the mouse.
#include "engine/platform/scripted_input.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/input_system.h"
#include "engine/platform/pointer_area.h"
#include "support/engine_fixture.h"
#include "tests/engine/platform/mouse_events.h"
#include "tests/engine/platform/platform_fakes.h"

namespace {

using namespace engine;
using namespace engine::platform;

// Checks the gesture script format on ScriptedInput alone, then plays a script through the whole
// engine. Parse and LoadFile turn JSON into gestures or give a reason for refusing, and
// EventsForFrame returns the pointer events of one frame. ReplayTest performs the same gestures
// from a script and from SDL mouse events, each on its own engine, and compares touches and
// handler calls as text. The lines hold frame numbers, so both runs must start at the same frame
// count and place their gestures on the same frames.
TEST(ScriptedInputFormat, BadScriptsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        // Only a part of the message, enough to tell which rule refused the script.
        const char* reason;
    };
    // In the last case the drag presses on 1, moves on 2 to 5 and releases on 6, so it meets the
    // tap on 5 and 6. The error names the event listed later, although it starts earlier.
    const Case cases[] = {
        {"not json", "invalid JSON at line 1, column 2"},
        {"[]", "\"events\" array"},
        {R"({"events": {}})", "\"events\" array"},
        {R"({"events": [3]})", "events[0] is not an object"},
        {R"({"events": [{"tap": [1, 2]}]})", "events[0]: \"frame\""},
        {R"({"events": [{"frame": 0, "tap": [1, 2]}]})", "\"frame\" must be a whole number from 1"},
        {R"({"events": [{"frame": 1.5, "tap": [1, 2]}]})", "\"frame\""},
        {R"({"events": [{"frame": 1}]})", "exactly one of"},
        {R"({"events": [{"frame": 1, "tap": [1, 2], "drag": {}}]})", "exactly one of"},
        {R"({"events": [{"frame": 1, "tap": [1]}]})", "\"tap\" must be two numbers"},
        {R"({"events": [{"frame": 1, "tap": ["a", 2]}]})", "\"tap\" must be two numbers"},
        {R"({"events": [{"frame": 1, "drag": {"to": [1, 2], "frames": 2}}]})", "drag \"from\""},
        {R"({"events": [{"frame": 1, "drag": {"from": [1, 2], "to": [3, 4]}}]})", "drag \"frames\""},
        {R"({"events": [{"frame": 1, "drag": {"from": [1, 2], "to": [3, 4], "frames": 0}}]})",
         "drag \"frames\""},
        {R"({"events": [{"frame": 1, "finger": 12, "tap": [1, 2]}]})", "\"finger\""},
        {R"({"events": [{"frame": 5, "tap": [1, 2]}, {"frame": 1, "drag": {"from": [1, 2], "to": [3, 4], "frames": 4}}]})",
         "events[1]: overlaps another gesture of finger 0 (frames 5-6)"},
    };
    for (const auto& c : cases) {
        // All cases fail on the same lines below, so the trace tells which script it was.
        SCOPED_TRACE(c.text);
        ScriptedInput s;
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.text, "moves.json", s, error));
        EXPECT_NE(error.find("moves.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ScriptedInputFormat, GesturesBecomePointerEventsOnTheirFrames) {
    ScriptedInput s;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(
        R"({"events": [{"frame": 10, "drag": {"from": [100, 400], "to": [300, 400], "frames": 2}},
                       {"frame": 11, "finger": 1, "tap": [5, 6]}]})",
        "s", s, error))
        << error;
    using T = PlatformEvent::Type;
    // Starts from an empty list on each call, so only the events of the frame asked for are
    // compared.
    auto at = [&](int f) {
        std::vector<PlatformEvent> out;
        s.EventsForFrame(f, out);
        return out;
    };
    EXPECT_TRUE(at(9).empty());
    EXPECT_EQ(at(10), (std::vector{PlatformEvent::Pointer(T::PointerDown, 0, {100, 400})}));
    // One of two steps from 100 to 300 gives 200. The drag's event comes first because the drag is
    // listed first.
    EXPECT_EQ(at(11), (std::vector{PlatformEvent::Pointer(T::PointerMove, 0, {200, 400}),
                                   PlatformEvent::Pointer(T::PointerDown, 1, {5, 6})}));
    EXPECT_EQ(at(12), (std::vector{PlatformEvent::Pointer(T::PointerMove, 0, {300, 400}),
                                   PlatformEvent::Pointer(T::PointerUp, 1, {5, 6})}));
    // A drag lasts two frames more than its "frames" value: press on 10, moves on 11 and 12,
    // release on 13.
    EXPECT_EQ(at(13), (std::vector{PlatformEvent::Pointer(T::PointerUp, 0, {300, 400})}));
    EXPECT_EQ(s.LastFrame(), 13);
}

TEST(ScriptedInputFormat, AMissingFileIsNamed) {
    ScriptedInput s;
    std::string error;
    EXPECT_FALSE(ScriptedInput::LoadFile("/nonexistent/moves.json", s, error));
    EXPECT_EQ(error, "/nonexistent/moves.json: cannot open the file");
}

// Plays one run and returns every touch of every frame and every pointer event, as text.
class ReplayTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> Run(const std::function<void(InputSystem&)>& install, int frames) {
        auto& input = engine->Service<InputSystem>();
        // Installed before the first frame runs, so neither source can miss an early event.
        install(input);
        std::vector<std::string> log;
        GameObject* go = GameObject::Create("pad");
        go->AddComponent<PointerArea>();
        // The recorder points at this local list, so no frame may run on this engine once Run has
        // returned.
        go->AddComponent<testsupport::PointerRecorder>()->log = &log;
        for (int f = 0; f < frames; ++f) {
            // Handlers write their lines while the frame runs and the touches are added after it,
            // which gives both runs the same order of lines.
            Frames(1);
            for (int i = 0; i < Input::TouchCount(); ++i) {
                Touch t = Input::GetTouch(i);
                log.push_back(fmt::format("{} touch {} {} {},{} d{},{}", Time::FrameCount(), t.fingerId,
                                          static_cast<int>(t.phase), t.position.x, t.position.y,
                                          t.deltaPosition.x, t.deltaPosition.y));
            }
            // The button state is logged too, since a scripted finger must also hold down mouse
            // button 0.
            if (Input::GetMouseButton(0)) log.push_back(fmt::format("{} mouse held", Time::FrameCount()));
        }
        return log;
    }
};

TEST_F(ReplayTest, AScriptGivesTheSameStreamAsTheMouse) {
    // Its height is used to turn y over on the way into SDL events and back, so the mouse
    // positions come out as the script has them.
    const Vector2Int screen{450, 800};
    // The gestures cover frames 3 to 9, 12 to 13 and 15 to 20, so the 24 frames played take in all
    // of them and a few idle ones.
    std::string json =
        R"({"events": [{"frame": 3, "drag": {"from": [100, 400], "to": [300, 400], "frames": 5}},
                                      {"frame": 12, "tap": [200, 300]},
                                      {"frame": 15, "drag": {"from": [220, 700], "to": [220, 500], "frames": 4}}]})";
    testsupport::TempDir dir;
    { std::ofstream(dir.File("moves.json")) << json; }
    auto scripted = Run(
        [&](InputSystem& in) {
            ScriptedInput s;
            std::string error;
            // A failed ASSERT leaves only this lambda; Run would go on without a script and the
            // comparison below would fail as well.
            ASSERT_TRUE(ScriptedInput::LoadFile(dir.File("moves.json"), s, error)) << error;
            in.SetScript(std::move(s));
        },
        24);

    // The old engine goes before the new one is built; assignment alone would have both alive for
    // a moment. The new one starts again at the first frame, without the first run's pad.
    engine.reset();
    engine = std::make_unique<Engine>();
    auto mouse = Run(
        [&](InputSystem& in) {
            auto p = std::make_unique<testsupport::QueuedPlatform>();
            testsupport::AddMouseDrag(*p->queue, 3, {100, 400}, {300, 400}, 5, screen);
            testsupport::AddMouseClick(*p->queue, 12, {200, 300}, screen);
            testsupport::AddMouseDrag(*p->queue, 15, {220, 700}, {220, 500}, 4, screen);
            in.SetBackend(std::move(p));
        },
        24);

    EXPECT_EQ(scripted, mouse);
    // The stream is not trivially empty: both drags began, dragged and ended, and the tap clicked.
    auto count = [&](const std::string& what) {
        // Callers put spaces round the word, so that it matches a whole field of the line.
        return std::count_if(scripted.begin(), scripted.end(),
                             [&](auto& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count(" begin "), 2);
    EXPECT_EQ(count(" end "), 2);
    // Three presses are released but only the tap is a click; the drags must not count.
    EXPECT_EQ(count(" click "), 1);
    EXPECT_GT(count(" touch "), 10);
}

}  // namespace
