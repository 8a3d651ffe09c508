// The run-time injection bridge.
#include "game/foundation/injection_service.h"

namespace game::foundation {

// Keeps the last constructed service in a static handle, so code with no reference to the scene
// can have its components injected by that service's provider.
engine::Ref<InjectionService> InjectionService::_instance;

void InjectionService::Construct(engine::Ref<IInjectionProvider> injectionProvider) {
    _injectionProvider = std::move(injectionProvider);
    _instance = engine::Ref<InjectionService>(this);
}

void InjectionService::Inject(engine::di::Injector& in) {
    engine::Ref<IInjectionProvider> provider;
    in.Optional(provider);
    // Runs even without a provider, so this service still replaces the earlier one.
    Construct(std::move(provider));
}

void InjectionService::Inject(engine::Component& component) {
    InjectionService* service = _instance.Get();
    if (!service) return;
    if (IInjectionProvider* provider = service->_injectionProvider.Get()) provider->Inject(component);
}

}  // namespace game::foundation
