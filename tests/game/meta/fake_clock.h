// A clock for the shop and the wheel that stands still until a test moves it.
#pragma once

#include <cstdint>

#include "game/data/date_time_ticks.h"
#include "game/meta/shop/i_data_time_service.h"

namespace metatest {

class FakeClock final : public game::meta::IDataTimeService {
public:
    static constexpr int64_t kSecond = game::data::DateTimeTicks::TicksPerSecond;
    static constexpr int64_t kMinute = 60 * kSecond;
    static constexpr int64_t kHour = 60 * kMinute;
    // 2024-05-01 12:00, as ticks (local and UTC alike).
    static constexpr int64_t kNoon = 638'501'616'000'000'000;

    int64_t Now() const override { return now; }
    int64_t UtcNow() const override { return now; }
    int64_t now = kNoon;
};

}  // namespace metatest
