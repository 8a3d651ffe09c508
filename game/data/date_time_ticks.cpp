// Wall-clock ticks, UTC and local.
#include "game/data/date_time_ticks.h"

#include <chrono>

namespace game::data {

// Turns system-clock readings into ticks: a reading is split into whole seconds and a remainder,
// the seconds are moved by the offset and scaled, and the epoch's ticks are added. Nanoseconds are
// cut to whole ticks, so 199 gives 1.
int64_t DateTimeTicks::FromUnix(int64_t seconds, int64_t nanoseconds, int64_t utcOffsetSeconds) {
    return UnixEpochTicks + (seconds + utcOffsetSeconds) * TicksPerSecond + nanoseconds / 100;
}

int64_t DateTimeTicks::LocalOffsetSeconds(std::time_t at) {
    std::tm local{};
    if (!localtime_r(&at, &local)) return 0;
    return local.tm_gmtoff;
}

namespace {
struct Now {
    int64_t seconds;
    int64_t nanoseconds;
};
Now ReadNow() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    int64_t s = ns / 1'000'000'000;
    int64_t rest = ns % 1'000'000'000;
    // Division truncates toward zero, so a time before 1970 borrows a second: -1 ns becomes second
    // -1 and 999,999,999 ns.
    if (rest < 0) rest += 1'000'000'000, --s;
    return {s, rest};
}
}  // namespace

int64_t DateTimeTicks::UtcNow() {
    Now n = ReadNow();
    return FromUnix(n.seconds, n.nanoseconds);
}

int64_t DateTimeTicks::LocalNow() {
    Now n = ReadNow();
    // The offset is taken for the same reading, so the two agree across a daylight-saving change.
    return FromUnix(n.seconds, n.nanoseconds, LocalOffsetSeconds(static_cast<std::time_t>(n.seconds)));
}

}  // namespace game::data
