// Interpolation of the value kinds that need more than arithmetic.
#include "engine/tween/value_tween.h"

#include <cmath>

namespace engine::tween::detail {

std::string Interpolate(const std::string& a, const std::string& b, float e) {
    auto shown = static_cast<size_t>(std::lround(Mathf::Clamp01(e) * static_cast<float>(b.size())));
    if (shown > b.size()) shown = b.size();
    std::string out = b.substr(0, shown);
    if (shown < a.size()) out += a.substr(shown);
    return out;
}

}  // namespace engine::tween::detail
