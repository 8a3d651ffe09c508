// One change of a FloatProperty: an amount or a share, added or taken away.
#pragma once

#include <cstdint>

#include "game/foundation/i_modifier.h"

namespace game::foundation {

class FloatModifier final : public IModifier<float> {
public:
    // Applied in this order, whatever order the modifiers were added in.
    enum class ModType : uint8_t {
        Add_Unit = 0,         // v += value
        Add_Coeff = 1,        // v += v × value
        Substract_Unit = 2,   // v -= value
        Substract_Coeff = 3,  // v -= v × value
    };

    FloatModifier(float value, ModType type) : Value(value), Type(type) {}

    static FloatModifier Add(float value) { return {value, ModType::Add_Unit}; }
    static FloatModifier AddPart(float value) { return {value, ModType::Add_Coeff}; }
    static FloatModifier Substract(float value) { return {value, ModType::Substract_Unit}; }
    static FloatModifier SubstractPart(float value) { return {value, ModType::Substract_Coeff}; }

    bool operator==(const FloatModifier& o) const { return Value == o.Value && Type == o.Type; }

    float Value;
    ModType Type;
};

// Orders modifiers by their type, the order in which FloatProperty applies them.
class OperationBaseModifierComparer {
public:
    static const OperationBaseModifierComparer Instance;
    // Negative, zero or positive as x's type comes before, with or after y's.
    int Compare(const FloatModifier& x, const FloatModifier& y) const {
        return static_cast<int>(x.Type) - static_cast<int>(y.Type);
    }
    bool operator()(const FloatModifier& x, const FloatModifier& y) const { return Compare(x, y) < 0; }
};

inline const OperationBaseModifierComparer OperationBaseModifierComparer::Instance{};

}  // namespace game::foundation
