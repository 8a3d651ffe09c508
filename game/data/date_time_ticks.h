// Saved times: 100-nanosecond ticks since 0001-01-01 00:00 (proleptic Gregorian), as 64-bit integers.
#pragma once

#include <cstdint>
#include <ctime>

namespace game::data {

class DateTimeTicks {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // Ticks of a moment given as seconds and nanoseconds since the Unix epoch, shifted by a UTC offset.
    static int64_t FromUnix(int64_t seconds, int64_t nanoseconds, int64_t utcOffsetSeconds = 0);
    // The offset of local time from UTC at that moment (daylight saving included).
    static int64_t LocalOffsetSeconds(std::time_t at);

    static int64_t UtcNow();    // shop records
    static int64_t LocalNow();  // the user record
};

}  // namespace game::data
