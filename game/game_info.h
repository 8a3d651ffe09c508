// Name and version of the game, shown in the log and the window title.
#pragma once

namespace game {

constexpr const char* kGameName = "slidemaze";
constexpr const char* kGameVersion = "0.1.0";

}  // namespace game
