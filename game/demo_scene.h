// A small stand-in first scene: a camera, a few procedural shapes, a line, a mesh and a label.
#pragma once

#include "engine/core/scene.h"

namespace game {

inline constexpr const char* kDemoSceneName = "Demo";

// A dot follows drags on a full-screen pointer area, so the window answers the mouse.
void BuildDemoScene(engine::Scene& scene);

}  // namespace game
