// Recalculating a float property from its base and ordered modifiers.
#include "game/foundation/float_property.h"

#include <algorithm>
#include <stdexcept>

namespace game::foundation {

// Keeps a base value and its modifiers in a shared State and publishes the total through a
// reactive value. Modify, Remove and Reset change the list and then recalculate from the base, so
// rounding errors do not build up over repeated changes.
FloatProperty::FloatProperty(float baseValue) : _state(std::make_shared<State>(baseValue)) {
    _state->modifiers.reserve(4);
}

engine::rx::DisposablePtr FloatProperty::Modify(FloatModifier modifier) {
    _state->modifiers.push_back(modifier);
    _state->Recalculate();
    // A weak reference keeps an outstanding handle from prolonging the life of the state.
    std::weak_ptr<State> weak = _state;
    return engine::rx::Disposable::Create([weak, modifier] {
        if (auto state = weak.lock()) state->Remove(modifier);
    });
}

engine::rx::DisposablePtr FloatProperty::Modify(const IModifier<float>& modifier) {
    const auto* floatModifier = dynamic_cast<const FloatModifier*>(&modifier);
    if (!floatModifier) throw std::invalid_argument("FloatProperty supports only FloatModifier");
    return Modify(*floatModifier);
}

void FloatProperty::Remove(const FloatModifier& modifier) {
    _state->Remove(modifier);
}

void FloatProperty::Reset() {
    _state->modifiers.clear();
    _state->Recalculate();
}

void FloatProperty::State::Remove(const FloatModifier& modifier) {
    // Equality means same value and type, so among duplicates it does not matter whose entry goes.
    auto it = std::find(modifiers.begin(), modifiers.end(), modifier);
    if (it != modifiers.end()) modifiers.erase(it);
    Recalculate();
}

void FloatProperty::State::Recalculate() {
    // Being stable, the sort keeps modifiers of one type in the order they were added.
    std::stable_sort(modifiers.begin(), modifiers.end(), OperationBaseModifierComparer::Instance);
    // Base 10 with +5, +0.5 share, -2 and -0.5 share gives 15, 22.5, 20.5 and finally 10.25.
    float v = baseValue;
    for (const FloatModifier& m : modifiers) {
        switch (m.Type) {
            case FloatModifier::ModType::Add_Unit:
                v += m.Value;
                break;
            case FloatModifier::ModType::Add_Coeff:
                v += v * m.Value;
                break;
            case FloatModifier::ModType::Substract_Unit:
                v -= m.Value;
                break;
            case FloatModifier::ModType::Substract_Coeff:
                v -= v * m.Value;
                break;
        }
    }
    value.SetValue(v);
}

}  // namespace game::foundation
