// A float range.
#include "game/foundation/float_min_max.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace game::foundation {

// Orders the two bounds on construction and converts between a 0..1 share and a value of the
// range. Evaluate goes from share to value and GetFracture goes back. Both clamp the share, so
// input outside the range lands on an end.
FloatMinMax::FloatMinMax(float min, float max) : Min(std::min(min, max)), Max(std::max(min, max)) {}

FloatMinMax FloatMinMax::CreatePlusMinus(float value) {
    const float a = std::fabs(value);
    return FloatMinMax(-a, a);
}

float FloatMinMax::Evaluate(float value) const {
    return Min + engine::Mathf::Clamp01(value) * (Max - Min);
}

float FloatMinMax::GetFracture(float value) const {
    // Avoids dividing by zero. In the range 2..6, the value 3 gives 1 / 4 = 0.25.
    if (Min == Max) return 0.0f;
    return engine::Mathf::Clamp01((value - Min) / (Max - Min));
}

float FloatMinMax::Clamp(float value) const {
    if (Min > Max) throw std::invalid_argument(fmt::format("range {}..{}: min above max", Min, Max));
    return engine::Mathf::Clamp(value, Min, Max);
}

float FloatMinMax::Randomize() const {
    return engine::Random::Range(Min, Max);
}

}  // namespace game::foundation
