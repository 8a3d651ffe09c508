// The game scene: the camera rig with its controller and the free look-around, the named transforms, the
// drag input over the whole screen, the game controller, the scene's injection context and, until the
// game screen exists, the stand-in that answers its decisions.
#pragma once

#include "engine/core/scene.h"

namespace game::play {

inline constexpr const char* kGameSceneName = "Game";

void BuildGameScene(engine::Scene& scene);

}  // namespace game::play
