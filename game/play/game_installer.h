// The game scene's bindings: itself as the scene's injection provider, the camera controller, the game
// controller, the named transforms of the scene, the meta game's configuration and resources controller,
// the revive configuration, and the scene's single objects of the level flow and of the boosters.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/di/installer.h"
#include "game/foundation/i_injection_provider.h"
#include "game/play/camera_controller.h"

namespace game::play {

class GameController;

class GameInstaller final : public engine::di::MonoInstaller, public foundation::IInjectionProvider {
public:
    struct Def {
        engine::Ref<CameraController> camera;
        engine::Ref<engine::GameObject> gameSpace;
        engine::Ref<engine::GameObject> poolsRoot;
        engine::Ref<engine::GameObject> secretBoosterTr;
        engine::Ref<GameController> gameController;
    };
    void SetDef(Def def) { _def = std::move(def); }

    // Made when the scene starts, in this order, and disposed with it: LevelProgress, ReviveController,
    // LevelCompetionHandler, BoostersController (seeded with the saved booster counts, then given the
    // five boosters), BoostersShop and the five boosters (shield, power, secret entrance, freeze, coins).
    void InstallBindings(engine::di::Container& container) override;
    void Inject(engine::Component& component) override;

private:
    Def _def;
};

}  // namespace game::play
