// What a scene offers to fill the injected fields of components created at run time.
#pragma once

#include "engine/core/component.h"

namespace game::foundation {

class IInjectionProvider {
public:
    virtual ~IInjectionProvider() = default;
    virtual void Inject(engine::Component& component) = 0;
};

}  // namespace game::foundation
