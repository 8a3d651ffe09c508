// A raw event from the window system or a scripted source, before the input state digests it.
#pragma once

#include "engine/core/math.h"
#include "engine/platform/key_code.h"

namespace engine::platform {

struct PlatformEvent {
    enum class Type {
        PointerDown,      // a finger, or the left mouse button, went down (pointerId, position)
        PointerMove,      // a pressed pointer moved
        PointerUp,        // a pressed pointer was released
        MouseMove,        // the mouse moved with no button held (position only)
        MouseButtonDown,  // another mouse button (button: 1 right, 2 middle)
        MouseButtonUp,
        MouseWheel,  // the wheel turned (scroll: notches, y up away from the user; position: the mouse)
        KeyDown,
        KeyUp,
        Focus,  // flag: focus gained
        Pause,  // flag: paused (minimised or sent to the background)
        Quit,
    };
    Type type = Type::PointerDown;
    int pointerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom-left corner
    Vector2 scroll;    // MouseWheel only
    int button = 0;
    KeyCode key = KeyCode::None;
    bool flag = false;

    static PlatformEvent Pointer(Type t, int id, Vector2 pos) {
        PlatformEvent e;
        e.type = t;
        e.pointerId = id;
        e.position = pos;
        return e;
    }
    static PlatformEvent Wheel(Vector2 scroll, Vector2 pos) {
        PlatformEvent e;
        e.type = Type::MouseWheel;
        e.scroll = scroll;
        e.position = pos;
        return e;
    }
    bool operator==(const PlatformEvent&) const = default;
};

}  // namespace engine::platform
