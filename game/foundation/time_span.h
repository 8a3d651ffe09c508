// A span of time in 100-nanosecond ticks, the unit of stored times and countdowns.
#pragma once

#include <chrono>
#include <cstdint>

namespace game::foundation {

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

// Seconds as a span, rounded to the nearest tick.
inline TimeSpan SecondsToTimeSpan(double seconds) {
    return std::chrono::round<TimeSpan>(std::chrono::duration<double>(seconds));
}
inline double TotalSeconds(TimeSpan span) {
    return std::chrono::duration<double>(span).count();
}

}  // namespace game::foundation
