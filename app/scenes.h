// The program's scenes: registers their builders and names the one to start with.
#pragma once

#include <string>

#include "engine/core/scene.h"

namespace app {

// Registers every scene builder of the program; returns the scene to load first.
std::string RegisterScenes(engine::SceneManager& scenes);

}  // namespace app
