// A value made of a base and an ordered list of modifiers, with its total as a stream.
#pragma once

#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/foundation/i_modifier.h"

namespace game::foundation {

template <class T>
class IModifiableProperty {
public:
    virtual ~IModifiableProperty() = default;
    virtual T BaseValue() const = 0;
    virtual const engine::rx::IReadOnlyReactiveProperty<T>& Total() const = 0;
    // Disposing the handle takes the modifier off again.
    virtual engine::rx::DisposablePtr Modify(const IModifier<T>& modifier) = 0;
    virtual void Reset() = 0;
};

}  // namespace game::foundation
