// The game scene: the camera rig and its controller, the named transforms, the drag input over the whole
// screen, the scene's injection context; and the start of a play session on it.
#pragma once

#include <string>

#include "engine/core/scene.h"

namespace app {

inline constexpr const char* kGameSceneName = "Game";

void BuildGameScene(engine::Scene& scene);

// Starts, without waiting: the saved data and the catalogue, the "Game" scene, the persistent level loader,
// then the load of the level with this one-based number.
void StartSession(int levelNumber);
// One line on the hero of the current level: "hero: cell (5, 7) score 3 finished: yes"; empty without one.
std::string HeroSummary();

}  // namespace app
