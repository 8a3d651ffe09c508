// One finger (or the held mouse button) on the screen during a frame.
#pragma once

#include "engine/core/math.h"

namespace engine::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin at the bottom-left corner
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine::platform
