// Builds the SDL2 mouse events of a gesture and translates them as the window backend does.
#pragma once

#include <map>
#include <vector>

#include "engine/platform/platform_event.h"

namespace testsupport {

using FrameEvents = std::map<int, std::vector<engine::platform::PlatformEvent>>;

// A left-button drag: press on `frame`, `steps` motions on the following frames, release one frame later.
// Positions are in screen pixels with the origin at the bottom-left, as the engine counts them.
void AddMouseDrag(FrameEvents& out, int frame, engine::Vector2 from, engine::Vector2 to, int steps,
                  engine::Vector2Int screen);
// A left-button click: press on `frame`, release on the next.
void AddMouseClick(FrameEvents& out, int frame, engine::Vector2 at, engine::Vector2Int screen);
// A turn of the wheel by `notches` (y away from the user) with the mouse at `at`; flipped as a system with
// natural scrolling reports it.
void AddMouseWheel(FrameEvents& out, int frame, engine::Vector2 notches, engine::Vector2 at, bool flipped,
                   engine::Vector2Int screen);

}  // namespace testsupport
