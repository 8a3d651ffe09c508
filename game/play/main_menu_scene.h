// The main-menu scene: a camera, the menu's controller and input panel, the scene's injection context and,
// until the menu's screens exist, a stand-in title that plays the current level on a tap.
#pragma once

#include "engine/core/scene.h"

namespace game::play {

void BuildMainMenuScene(engine::Scene& scene);

}  // namespace game::play
