// The bindings of the meta game a scene needs now: the configuration assets of resources, boosters, the
// wheel and the shop, and the scene's resources controller.
#pragma once

#include "engine/di/installer.h"

namespace game::meta {

class MetaInstaller final : public engine::di::IInstaller {
public:
    // The six configuration assets (read, and checked together, when first asked for) and
    // ResourcesController (made when the scene starts, disposed with it).
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace game::meta
