// A yes-or-no draw with a fixed chance.
#pragma once

#include "engine/core/random.h"

namespace game::foundation {

class RandomChance {
public:
    explicit RandomChance(float chance) : _chance(chance) {}
    // A uniform value in [0, 1] is at most the chance.
    bool Get() const { return engine::Random::Value() <= _chance; }

private:
    float _chance;
};

}  // namespace game::foundation
