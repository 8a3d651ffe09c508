// Installers declare a context's bindings: plain ones (configuration) and scene components.
#pragma once

#include "engine/core/component.h"

namespace engine::di {

class Container;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

// An installer that is a component of the scene it configures.
class MonoInstaller : public Component, public IInstaller {};

}  // namespace engine::di
