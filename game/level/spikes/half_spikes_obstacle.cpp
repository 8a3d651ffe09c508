// Half spikes are armed for good once initialised.
#include "game/level/spikes/half_spikes_obstacle.h"

namespace game::level {

engine::tasks::Task<void> HalfSpikesObstacle::Init(LevelBehaviour& level, GridBehaviour& grid,
                                                   CellBehaviour& cell) {
    co_await SpikesObstacle::Init(level, grid, cell);
    _cell = &cell;
    SetDamageTriggerEnabled(true);
}

}  // namespace game::level
