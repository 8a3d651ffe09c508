// The outcome of asking for a booster use.
#pragma once

namespace game::meta {

// Absent: no booster of that kind is left. BlockedByOther: not available now, or already running.
enum class BoosterUseResult { Used = 0, Absent = 1, BlockedByOther = 2 };

}  // namespace game::meta
