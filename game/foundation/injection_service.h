// Bridge through which code that creates components at run time has the scene's container inject them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/di/container.h"
#include "game/foundation/i_injection_provider.h"

namespace game::foundation {

// A component of a scene; the scene's container injects it with the scene's IInjectionProvider (a
// scene object, such as the scene installer), and the last one injected serves the static Inject.
class InjectionService final : public engine::Component, public engine::di::IInjectable {
public:
    // Stores the provider and makes this the service that Inject(component) uses.
    void Construct(engine::Ref<IInjectionProvider> injectionProvider);
    // The container's injection: the provider is optional, a scene without one injects nothing.
    void Inject(engine::di::Injector& in) override;

    // Has the current service's provider inject the component; does nothing when there is no live
    // service or it has no live provider.
    static void Inject(engine::Component& component);

private:
    engine::Ref<IInjectionProvider> _injectionProvider;
    static engine::Ref<InjectionService> _instance;
};

}  // namespace game::foundation
