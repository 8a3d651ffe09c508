// Half spikes are armed for good once initialised.
#include "game/level/spikes/half_spikes_obstacle.h"

#include "game/foundation/gizmos_utils.h"

namespace game::level {

// Arms the points as the last step of Init, after the base has finished, because the template
// builds them switched off. OnDrawGizmos shows the axis along which hits count.
engine::tasks::Task<void> HalfSpikesObstacle::Init(LevelBehaviour& level, GridBehaviour& grid,
                                                   CellBehaviour& cell) {
    co_await SpikesObstacle::Init(level, grid, cell);
    _cell = &cell;
    SetDamageTriggerEnabled(true);
}

void HalfSpikesObstacle::OnDrawGizmos() {
    const engine::Transform& t = GetTransform();
    foundation::GizmosUtils::DrawLine(t.Position(), t.Up(), engine::Color::Red(), GIZMOS_LINE_LENGTH);
}

}  // namespace game::level
