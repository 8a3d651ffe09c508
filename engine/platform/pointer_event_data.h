// What a pointer handler is told about the pointer: where it is, how it moved, where it was pressed.
#pragma once

#include "engine/core/math.h"

namespace engine::platform {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin at the bottom-left corner
    Vector2 delta;          // movement since the pointer's previous event
    Vector2 pressPosition;  // where it went down
    bool dragging = false;
};

}  // namespace engine::platform
