// The camera follows each loaded level's hero.
#include "game/play/camera_on_hero.h"

#include "game/level/level_behaviour.h"
#include "game/play/levels_loader.h"
#include "game/play/player_behaviour.h"

namespace game::play {

// Listens for loaded levels from Awake until OnDestroy, which must remove the handler because it
// captures this. A level without a hero leaves the camera as it was.
void CameraOnHero::Awake() {
    _handler =
        LevelsLoader::LevelLoaded().Add([this](std::shared_ptr<data::Level>, level::LevelBehaviour& level) {
            CameraController* c = camera.Get();
            PlayerBehaviour* hero = level.Player();
            if (!c || !hero) return;
            c->SetTarget(&hero->GetTransform());
            // SetTarget has already dropped any running zoom, so none overwrites the field of view
            // reset here.
            c->OnLevelStarted();
        });
}

void CameraOnHero::OnDestroy() {
    LevelsLoader::LevelLoaded().Remove(_handler);
}

}  // namespace game::play
