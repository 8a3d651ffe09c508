// Checks whether a window system can be reached, before the game commits to a windowed run; the window
// opened next uses what it found.
#pragma once

#include <string>

namespace engine::platform {

// False with a readable reason when no display can be opened.
bool ProbeWindowSystem(std::string& reason);

}  // namespace engine::platform
