// The game scene's installer.
#include "game/play/game_installer.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/di/scene_context.h"
#include "game/meta/meta_installer.h"
#include "game/play/container_ids.h"

namespace game::play {

void GameInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<foundation::IInjectionProvider>().FromInstance(*this);
    if (CameraController* camera = _def.camera.Get())
        container.Bind<CameraController>().FromInstance(*camera);
    auto named = [&container](const engine::Ref<engine::GameObject>& go, const char* id) {
        if (engine::GameObject* g = go.Get())
            container.Bind<engine::Transform>().WithId(id).FromInstance(g->GetTransform());
    };
    named(_def.gameSpace, ContainerIDs::GAME_SPACE);
    named(_def.poolsRoot, ContainerIDs::POOLS_ROOT);
    named(_def.secretBoosterTr, ContainerIDs::SECRET_BOOSTER_TR);
    meta::MetaInstaller().InstallBindings(container);
}

void GameInstaller::Inject(engine::Component& component) {
    engine::di::SceneContext* context = engine::di::SceneContext::For(*this);
    auto* injectable = dynamic_cast<engine::di::IInjectable*>(&component);
    if (context && injectable) context->GetContainer().Inject(*injectable);
}

}  // namespace game::play
