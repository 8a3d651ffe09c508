// The game scene: the camera rig and its controller, the named transforms, the drag input over the whole
// screen and the scene's injection context.
#pragma once

#include "engine/core/scene.h"

namespace game::play {

inline constexpr const char* kGameSceneName = "Game";

void BuildGameScene(engine::Scene& scene);

}  // namespace game::play
