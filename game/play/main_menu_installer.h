// The main-menu scene's bindings: itself as the scene's injection provider, the meta game's configuration
// and the scene's resources controller.
#pragma once

#include "engine/di/installer.h"
#include "game/foundation/i_injection_provider.h"

namespace game::play {

class MainMenuInstaller final : public engine::di::MonoInstaller, public foundation::IInjectionProvider {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Inject(engine::Component& component) override;
};

}  // namespace game::play
