// The game scene's bindings: itself as the scene's injection provider, the camera controller, the named
// transforms of the scene, and the meta game's configuration and resources controller.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/di/installer.h"
#include "game/foundation/i_injection_provider.h"
#include "game/play/camera_controller.h"

namespace game::play {

class GameInstaller final : public engine::di::MonoInstaller, public foundation::IInjectionProvider {
public:
    struct Def {
        engine::Ref<CameraController> camera;
        engine::Ref<engine::GameObject> gameSpace;
        engine::Ref<engine::GameObject> poolsRoot;
        engine::Ref<engine::GameObject> secretBoosterTr;
    };
    void SetDef(Def def) { _def = std::move(def); }

    void InstallBindings(engine::di::Container& container) override;
    void Inject(engine::Component& component) override;

private:
    Def _def;
};

}  // namespace game::play
