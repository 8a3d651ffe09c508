// Input state: touch phases from pointer events, keys, the screen's DPI, focus, pause and quit.
#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/platform/input_system.h"
#include "engine/platform/screen.h"
#include "support/engine_fixture.h"
#include "tests/engine/platform/mouse_events.h"
#include "tests/engine/platform/platform_fakes.h"

namespace {

using namespace engine;
using namespace engine::platform;
using T = PlatformEvent::Type;

// Plays pointer, wheel, key and window events into the engine and checks what Input, Screen and
// Application report afterwards. A test files events in the queue under the number of the frame
// that is to deliver them, then runs frames and reads the state. The constructor gives the backend
// away to the InputSystem but keeps its queue and a raw pointer, so events and display values can
// still change later. Frames count from 1: the first Step or Frames(1) of a test delivers what is
// filed under 1.
class InputTest : public testsupport::EngineTest {
protected:
    InputTest() {
        auto p = std::make_unique<testsupport::QueuedPlatform>();
        // Both must be taken before the move below, which leaves p null.
        queue = p->queue;
        platform = p.get();
        engine->Service<InputSystem>().SetBackend(std::move(p));
    }
    // Events of one frame are delivered in the order they are added here, since each goes to the
    // end of that frame's list.
    void At(int frame, PlatformEvent e) { (*queue)[frame].push_back(e); }
    void Pointer(int frame, T type, int id, Vector2 p) { At(frame, PlatformEvent::Pointer(type, id, p)); }
    // "fingerId:phase" of every touch after one more frame.
    std::string Step() {
        Frames(1);
        std::string s;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            // The phase's numeric value is the index, so the order here must match the enum and a
            // further phase would need a name too.
            static const char* names[] = {"began", "moved", "stationary", "ended"};
            if (!s.empty()) s += ' ';
            s += std::to_string(t.fingerId);
            s += ':';
            s += names[static_cast<int>(t.phase)];
        }
        return s;
    }

    std::shared_ptr<std::map<int, std::vector<PlatformEvent>>> queue;
    // Not owned: it may be used only as long as the InputSystem keeps this backend.
    testsupport::QueuedPlatform* platform = nullptr;
};

TEST_F(InputTest, TouchPhasesFollowThePointer) {
    Pointer(1, T::PointerDown, 0, {10, 10});
    Pointer(2, T::PointerMove, 0, {20, 10});
    Pointer(2, T::PointerMove, 0, {25, 12});
    Pointer(4, T::PointerUp, 0, {25, 12});
    EXPECT_EQ(Step(), "0:began");
    EXPECT_EQ(Step(), "0:moved");
    // From the press at 10,10 to the last move at 25,12; the last move alone would give 5,2.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 2));  // both moves of the frame
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(25, 12));
    EXPECT_EQ(Step(), "0:stationary");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // An ended touch is listed for one frame and is gone in the next.
    EXPECT_EQ(Step(), "0:ended");
    EXPECT_EQ(Step(), "");
}

// The wheel from the real SDL translation: the notches of one frame add up, away from the user is up even
// when the system flips the wheel, the mouse moves to where it turned, and the next frame reads nothing.
TEST_F(InputTest, WheelNotchesAreCountedPerFrameWithTheMouseWhereTheyTurned) {
    const Vector2Int screen{450, 800};
    testsupport::AddMouseWheel(*queue, 1, {0, 1}, {100, 200}, false, screen);
    testsupport::AddMouseWheel(*queue, 1, {0, 2}, {110, 210}, true, screen);
    testsupport::AddMouseWheel(*queue, 2, {0, -1}, {110, 210}, false, screen);
    Frames(1);
    // 1 + 2 = 3: the second turn arrives as a raw -2 marked as flipped, and without turning it
    // back the sum would be -1.
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));
    EXPECT_EQ(Input::MousePosition(), Vector2(110, 210));
    Frames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, -1));
    Frames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillShowBothPhases) {
    Pointer(1, T::PointerDown, 0, {10, 10});
    Pointer(1, T::PointerUp, 0, {10, 10});
    Pointer(1, T::PointerDown, 1, {50, 50});
    EXPECT_EQ(Step(), "0:began 1:began");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger 0 was released in frame 1, but the end is held back a frame, as a touch shows one
    // phase per frame.
    EXPECT_EQ(Step(), "0:ended 1:stationary");
    // Button 0 reports the release of finger 0 although finger 1 is still down.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Step(), "1:stationary");
}

TEST_F(InputTest, StrayPointerEventsAreIgnored) {
    Pointer(1, T::PointerMove, 3, {1, 1});  // never pressed
    Pointer(1, T::PointerUp, 3, {1, 1});
    Pointer(2, T::PointerDown, 0, {5, 5});
    Pointer(3, T::PointerDown, 0, {6, 6});  // pressed twice
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(Step(), "0:began");
    // The second press neither restarts the touch nor moves it to 6,6.
    EXPECT_EQ(Step(), "0:stationary");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 5));
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range reads as a default touch
}

TEST_F(InputTest, KeysAndMouseButtons) {
    PlatformEvent down, up, right;
    down.type = T::KeyDown;
    down.key = KeyCode::Escape;
    // Copied once the key is set, so the release names Escape as well.
    up = down;
    up.type = T::KeyUp;
    right.type = T::MouseButtonDown;
    right.button = 1;
    At(1, down);
    At(1, right);
    At(2, down);  // a repeat while held is not a new press
    At(3, up);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::AnyKeyDown());
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // No release was queued for the right button, so it stays held.
    EXPECT_TRUE(Input::GetMouseButton(1));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, DpiFallsBackWhenTheDisplayDoesNotSay) {
    Frames(1);
    // The fake reports a density of 0 until a test sets one, which counts as unknown.
    EXPECT_EQ(Screen::Dpi(), 160.0f);
    Screen::SetFallbackDpi(96);
    EXPECT_EQ(Screen::Dpi(), 96.0f);
    Screen::SetFallbackDpi(-1);  // nonsense restores the default
    EXPECT_EQ(Screen::Dpi(), 160.0f);
    platform->dpi = 320;
    platform->size = {600, 1000};
    Frames(1);
    EXPECT_EQ(Screen::Dpi(), 320.0f);
    EXPECT_EQ(Screen::Width(), 600);
    EXPECT_EQ(Screen::Height(), 1000);
}

// Keeps focus and pause messages in one list, so their order relative to each other can be
// checked.
class AppEvents : public Component {
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

TEST_F(InputTest, WindowEventsReachTheApplication) {
    auto* rec = GameObject::Create("rec")->AddComponent<AppEvents>();
    // The flag is true for focus gained and for pause begun.
    auto ev = [](T t, bool flag) {
        PlatformEvent e;
        e.type = t;
        e.flag = flag;
        return e;
    };
    At(1, ev(T::Focus, false));
    At(1, ev(T::Focus, false));  // no change, no message
    At(2, ev(T::Pause, true));
    At(3, ev(T::Pause, false));
    At(3, ev(T::Focus, true));
    At(4, ev(T::Quit, false));
    Frames(3);
    // Five events give four messages, and within frame 3 resume comes before focus, as queued.
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(Application::IsQuitRequested());
    Frames(1);
    EXPECT_TRUE(Application::IsQuitRequested());
    // Takes the request back so that it cannot linger for a test run later in this process.
    Application::ClearQuitRequest();
}

}  // namespace
