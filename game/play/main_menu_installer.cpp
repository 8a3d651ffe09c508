// The main-menu scene's installer.
#include "game/play/main_menu_installer.h"

#include "engine/di/container.h"
#include "engine/di/scene_context.h"
#include "game/meta/meta_installer.h"

namespace game::play {

// Binds the installer as the scene's injection provider beside the meta bindings, and passes
// single components on to the scene's container.
void MainMenuInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<foundation::IInjectionProvider>().FromInstance(*this);
    meta::MetaInstaller().InstallBindings(container);
}

void MainMenuInstaller::Inject(engine::Component& component) {
    engine::di::SceneContext* context = engine::di::SceneContext::For(*this);
    // Without a scene context, or for a component that is not IInjectable, the call does nothing.
    auto* injectable = dynamic_cast<engine::di::IInjectable*>(&component);
    if (context && injectable) context->GetContainer().Inject(*injectable);
}

}  // namespace game::play
