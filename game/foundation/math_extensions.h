// Conversions of game numbers: seconds to milliseconds, the middle of a set of indexes.
#pragma once

#include <stdexcept>

#include "engine/core/math.h"

namespace game::foundation {

class MathExtensions {
public:
    // value × 1000 in single precision, rounded half to even (0.0025 s gives 2).
    static int ToMilliseconds(float value) { return engine::Mathf::RoundToInt(value * 1000.0f); }

    // The mean, rounded half to even. Throws std::invalid_argument for an empty sequence.
    template <class Range>
    static int GetMiddleIndex(const Range& indexes) {
        long long sum = 0, count = 0;
        for (int i : indexes) {
            sum += i;
            ++count;
        }
        if (count == 0) throw std::invalid_argument("GetMiddleIndex of an empty sequence");
        return engine::Mathf::RoundToInt(static_cast<float>(sum) / static_cast<float>(count));
    }
};

}  // namespace game::foundation
