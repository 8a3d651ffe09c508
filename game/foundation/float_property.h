// A float made of a base value and modifiers applied in a fixed order, with its total as a stream.
#pragma once

#include <memory>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/foundation/float_modifier.h"
#include "game/foundation/i_modifiable_property.h"

namespace game::foundation {

// The total is recalculated on every Modify, Remove and Reset: the base value, then the modifiers by
// type (amounts added, shares added, amounts taken, shares taken), each share of the value so far.
class FloatProperty final : public IModifiableProperty<float> {
public:
    explicit FloatProperty(float baseValue);

    // Setting the base value does not recalculate the total.
    float BaseValue() const override { return _state->baseValue; }
    void SetBaseValue(float value) { _state->baseValue = value; }
    const engine::rx::IReadOnlyReactiveProperty<float>& Total() const override { return _state->value; }
    const std::vector<FloatModifier>& Modifiers() const { return _state->modifiers; }

    // Appends the modifier and recalculates; disposing the handle removes it again (and does nothing
    // once the property is gone).
    engine::rx::DisposablePtr Modify(FloatModifier modifier);
    // Only FloatModifier is supported: other kinds throw std::invalid_argument.
    engine::rx::DisposablePtr Modify(const IModifier<float>& modifier) override;
    // Removes the first equal modifier and recalculates.
    void Remove(const FloatModifier& modifier);
    void Reset() override;

private:
    struct State {
        explicit State(float base) : baseValue(base), value(base) {}
        float baseValue;
        std::vector<FloatModifier> modifiers;
        engine::rx::ReactiveProperty<float> value;

        void Remove(const FloatModifier& modifier);
        void Recalculate();
    };
    std::shared_ptr<State> _state;
};

}  // namespace game::foundation
