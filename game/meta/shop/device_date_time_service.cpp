// The device clock.
#include "game/data/date_time_ticks.h"
#include "game/meta/shop/i_data_time_service.h"

namespace game::meta {

// Answers both clock queries by reading the current time afresh through DateTimeTicks, in local
// time or UTC.
int64_t DeviceDateTimeService::Now() const {
    return data::DateTimeTicks::LocalNow();
}

int64_t DeviceDateTimeService::UtcNow() const {
    return data::DateTimeTicks::UtcNow();
}

}  // namespace game::meta
