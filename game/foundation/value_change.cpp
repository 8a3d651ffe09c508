// Value-change records.
#include "game/foundation/value_change.h"

#include <fmt/format.h>

#include <atomic>

namespace game::foundation {

namespace {
// Numbers new changes from one shared atomic counter and formats them as text; relaxed order is
// enough because tokens need only be distinct.
std::atomic<int64_t> nextToken{1};
}  // namespace

ValueChange::ValueChange(std::string id, float value)
    : _token(nextToken.fetch_add(1, std::memory_order_relaxed)), _id(std::move(id)), _value(value) {}

std::string ValueChange::ToString() const {
    return fmt::format("ID:{}; V:{}", _id, _value);
}

}  // namespace game::foundation
