// An inclusive range of whole numbers used to report times and frame rates as coarse buckets.
#include "game/services/values_range.h"

#include <fmt/format.h>

#include <stdexcept>

namespace game::services {

ValuesRange::ValuesRange(int min, int max) : _min(min), _max(max) {
    if (max < min) throw std::invalid_argument("max less then min");
}

std::string ValuesRange::ToString() const {
    return fmt::format("{}-{}", _min, _max);
}

}  // namespace game::services
