// Scene registration of the program.
#include "app/scenes.h"

#include "app/demo_scene.h"
#include "app/game_scene.h"

namespace app {

std::string RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kDemoSceneName, BuildDemoScene);
    scenes.Register(kGameSceneName, BuildGameScene);
    return kDemoSceneName;
}

}  // namespace app
