// Name and version of the game, shown in the log and the window title, and the kind of build.
#pragma once

namespace game {

constexpr const char* kGameName = "slidemaze";
constexpr const char* kGameVersion = "0.1.0";

// A development build (the debug and asan presets: CMake's SLIDEMAZE_DEV_TOOLS) carries the developer
// tools; a release build does not.
#ifdef SLIDEMAZE_DEVELOPMENT_BUILD
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

}  // namespace game
