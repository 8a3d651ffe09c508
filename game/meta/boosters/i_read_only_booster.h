// A booster as screens and the game flow read it.
#pragma once

#include <string>

#include "engine/rx/reactive_property.h"

namespace game::meta {

class IReadOnlyBooster {
public:
    virtual ~IReadOnlyBooster() = default;
    // The BoosterID name.
    virtual const std::string& ID() const = 0;
    // The effect is running.
    virtual const engine::rx::IReadOnlyReactiveProperty<bool>& IsActive() const = 0;
    // A use would be accepted now.
    virtual const engine::rx::IReadOnlyReactiveProperty<bool>& IsAvailable() const = 0;
    // 0 to 1 over a timed effect.
    virtual const engine::rx::IReadOnlyReactiveProperty<float>& WorkProgress() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<bool>& IsLocked() const = 0;
};

}  // namespace game::meta
