// Static view of this frame's input: touches, mouse buttons and keys.
#pragma once

#include "engine/platform/key_code.h"
#include "engine/platform/touch.h"

namespace engine::platform {

// The held left mouse button counts as touch 0, so mouse and finger drive the same code.
class Input {
public:
    static int TouchCount();
    // Touch i of this frame (0 <= i < TouchCount()); a default touch otherwise.
    static Touch GetTouch(int index);
    // Buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    // Wheel notches turned this frame (y > 0: away from the user, which zooms in).
    static Vector2 MouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();
    // A key or a mouse button is held.
    static bool AnyKey();
};

}  // namespace engine::platform
