// Injection container: lookup through the parents, creation of singles, disposal.
#include "engine/di/container.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/engine.h"

namespace engine::di {

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, so the text is copied into a string before
    // it is freed. On failure the raw name is used, and freeing null does nothing.
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && readable) ? readable : name;
    std::free(readable);
    return out;
}
}  // namespace

std::string TypeName(const std::type_info& type) {
    return Demangle(type.name());
}
std::string TypeName(std::type_index type) {
    return Demangle(type.name());
}

Container::~Container() {
    Dispose();
}

std::string Container::Describe(const std::type_info& type, std::string_view id) {
    std::string out = TypeName(type);
    if (!id.empty()) out += " with id \"" + std::string(id) + "\"";
    return out;
}

// Only looks and creates nothing, so an optional injection can ask first without triggering a
// creation.
bool Container::HasBinding(const std::type_info& type, std::string_view id) const {
    for (const Container* c = this; c; c = c->_parent)
        for (auto& b : c->_bindings)
            if (b->contract == type && b->id == id) return true;
    return false;
}

Container::Found Container::Lookup(const std::type_info& type, std::string_view id, bool keepTransient) {
    if (_disposed) throw DiError("cannot resolve " + Describe(type, id) + ": the container was disposed");
    // The nearest container with a match wins, so a child may override its parent's binding;
    // duplicates are an error only within one container.
    for (Container* c = this; c; c = c->_parent) {
        detail::Binding* match = nullptr;
        for (auto& b : c->_bindings)
            if (b->contract == type && b->id == id) {
                if (match) throw DiError("several bindings for " + Describe(type, id));
                match = b.get();
            }
        // The container that owns the binding makes the object, not the one asked. A parent's
        // single therefore gets its dependencies from the parent upwards and never from the child.
        if (match) return Found{match, c->Get(*match, keepTransient)};
    }
    return {};
}

Container::Found Container::Require(const std::type_info& type, std::string_view id, bool keepTransient) {
    Found found = Lookup(type, id, keepTransient);
    if (!found.binding) throw DiError("no binding for " + Describe(type, id));
    if (found.instance.IsGone())
        throw DiError("the scene object bound as " + Describe(type, id) + " was destroyed");
    return found;
}

detail::Instance Container::Get(detail::Binding& binding, bool keepTransient) {
    if (_disposed)
        throw DiError("cannot resolve " + TypeName(binding.contract) + ": the container was disposed");
    // Holding a share keeps the provider alive even if the make function causes the bindings to be
    // cleared.
    auto provider = binding.provider;
    if (provider->made) return provider->instance;
    if (!provider->make) throw DiError("no implementation is bound for " + TypeName(binding.contract));
    // If A needs B and B needs A, the second request for A arrives while A is still being made and
    // stops here instead of recursing forever.
    if (provider->creating)
        throw DiError("circular dependency while making " + provider->concreteName + " for " +
                      TypeName(binding.contract));
    provider->creating = true;
    detail::Instance made;
    try {
        made = provider->make(*this);
    } catch (...) {
        // Without this reset, a later retry after a failed creation would be reported as a
        // circular dependency.
        provider->creating = false;
        throw;
    }
    provider->creating = false;
    if (!provider->single) {
        // Callers that receive a bare reference or pointer own nothing, so the container holds the
        // object until Dispose.
        if (keepTransient) _keptTransients.push_back(made.owned);
        return made;
    }
    provider->instance = made;
    provider->made = true;
    // Added only after creation finishes, so dependencies made along the way come first: if A
    // injects B, the list is B, A and disposal runs A, B.
    if (provider->dispose) _made.push_back(provider);
    return made;
}

void Container::ResolveNonLazy() {
    // Copy: a made object may add bindings while it is injected.
    auto bindings = _bindings;
    // Contracts from one Bind call share a provider, so the first one makes the object and the
    // others are skipped.
    for (auto& b : bindings)
        if (b->provider->eager && !b->provider->made) Get(*b, false);
}

void Container::InjectGameObject(GameObject& go, bool withChildren) {
    for (auto& c : go.Components())
        if (auto* injectable = dynamic_cast<IInjectable*>(c.get())) {
            Injector in(*this);
            injectable->Inject(in);
        }
    if (!withChildren) return;
    for (Transform* child : go.GetTransform().Children()) InjectGameObject(child->GetGameObject(), true);
}

void Container::Dispose() {
    if (_disposed) return;
    // Set before any callback runs, so a nested Dispose returns at once and a resolve from this
    // container throws.
    _disposed = true;
    for (auto it = _made.rbegin(); it != _made.rend(); ++it) {
        auto& p = **it;
        Engine::Guard([&] { p.dispose(p.instance.object); }, "container dispose");
    }
    _made.clear();
    _bindings.clear();
    _keptTransients.clear();
}

}  // namespace engine::di
