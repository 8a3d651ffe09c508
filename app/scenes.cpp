// Scene registration of the program.
#include "app/scenes.h"

#include "app/demo_scene.h"

namespace app {

std::string RegisterScenes(engine::SceneManager& scenes) {
    // Until the game's own scenes are registered here, a small demo shows that drawing and input work.
    scenes.Register(kDemoSceneName, BuildDemoScene);
    return kDemoSceneName;
}

}  // namespace app
