// Where the game keeps its saves, preferences and logs.
#pragma once

#include <string>

namespace engine::platform {

// The directory to use: an explicit override (command line), else $SLIDEMAZE_DATA_DIR, else the
// per-user data folder ($XDG_DATA_HOME/slidemaze or ~/.local/share/slidemaze). Created when missing;
// false (with the reason in error) when it cannot be created.
bool ResolveDataDirectory(const std::string& override, std::string& path, std::string& error);

}  // namespace engine::platform
